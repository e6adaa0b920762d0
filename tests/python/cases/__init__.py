"""Data-only case tables shared by the Python tests."""
