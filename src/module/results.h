// Conversion of the analyzers' plain results into Python objects.
#ifndef QSR_MODULE_RESULTS_H_
#define QSR_MODULE_RESULTS_H_

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <string_view>
#include <vector>

#include "common/feature_list.h"
#include "common/pattern.h"

namespace qsr::module {

// A new str from UTF-8 text.
PyObject* to_str(std::string_view text);
// A new dict with the entries in list order, or null with the error set.
PyObject* to_dict(const FeatureList& features);
// A new list of (start, end) tuples.
PyObject* to_span_list(const std::vector<Span>& spans);
// The str object for a key of static storage, created once per process (borrowed).
PyObject* key_object(std::string_view key);

}  // namespace qsr::module

#endif  // QSR_MODULE_RESULTS_H_
