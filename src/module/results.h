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

// The call's text argument: a result text equal to it is returned as the argument object
// itself (when that is an exact str) instead of a new copy. PyPy keeps the wide copy of
// every non-Latin-1 str created from C alive, so a copy of the prompt per call would grow
// the process.
struct SourceText {
  PyObject* object = nullptr;
  std::string_view utf8;
};
// A str for text: the source object when equal to it, else a new str.
PyObject* to_str(std::string_view text, const SourceText& source);
// A new dict with the entries in list order, or null with the error set.
PyObject* to_dict(const FeatureList& features, const SourceText& source = {});
// A new list of (start, end) tuples.
PyObject* to_span_list(const ScratchVector<Span>& spans);
// The str object for a key of static storage, created once per process (borrowed).
PyObject* key_object(std::string_view key);

}  // namespace qsr::module

#endif  // QSR_MODULE_RESULTS_H_
