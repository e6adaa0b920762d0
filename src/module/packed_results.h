// Results packed into one bytes object, for the app-level methods on PyPy to turn into
// dicts (see app_level_methods.py). PyPy's C-extension layer pays for every object C
// creates and keeps the wide copy of every non-Latin-1 str C creates; one bytes object per
// call costs little and leaks nothing, and the dict built from it at application level is
// JIT-compiled.
//
// A packed result opens with an 8-byte header whose first byte is its layout number; a
// layout is the key sequence and the kind of each value, numbered in order of first use
// and described once per process to the app level by describe_layout. Kinds and what
// follows the header, in native byte order:
//   '?' bool (1 byte), 'q' int64, 'Q' uint64, 'd' double (8 bytes each);
//   's' str: an int64 that is -1 when the text equals the call's text, else its byte length,
//       the UTF-8 bytes of those texts following every fixed-size value, in key order;
//   'L' list of (start, end): an int64 count, then two int64 per span.
// A result holds only scalar kinds or only 'L'.
//
// Everything here runs with the interpreter lock held; the layout table needs no lock of
// its own.
#ifndef QSR_MODULE_PACKED_RESULTS_H_
#define QSR_MODULE_PACKED_RESULTS_H_

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#ifdef PYPY_VERSION

#include <string_view>
#include <vector>

#include "common/feature_list.h"
#include "semantic_extractor/semantic_extractor.h"

namespace qsr::module {

// A new bytes object holding features; str values equal to source are marked, not copied.
PyObject* pack_features(const FeatureList& features, std::string_view source);
// A new bytes object holding each family's spans.
PyObject* pack_spans(const std::vector<semantic_extractor::FamilyPositions>& families);
// METH_O: layout number -> (tuple of key str, str of kinds).
PyObject* describe_layout(PyObject* unused, PyObject* number);

// A packed result that never changes: pack() makes it on first need (under the interpreter
// lock) and every call site keeps its own for the process, so that later calls hand back
// an object PyPy already knows, at no cost. A new reference, or null with an error set.
template <class Pack>
PyObject* packed_once(Pack&& pack) {
  static PyObject* packed = nullptr;
  if (packed == nullptr) packed = pack();
  Py_XINCREF(packed);
  return packed;
}

}  // namespace qsr::module

#endif  // PYPY_VERSION

#endif  // QSR_MODULE_PACKED_RESULTS_H_
