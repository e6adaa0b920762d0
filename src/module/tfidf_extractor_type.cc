// TFIDFExtractor at the Python boundary: extract_features and get_zero_features. Each
// object owns the tables its constructor built.
#include "module/instance.h"
#include "module/packed_results.h"
#include "module/results.h"
#include "tfidf_extractor/tfidf_extractor.h"

namespace qsr::module {
namespace {

using Impl = tfidf_extractor::TFIDFExtractor;

// Offers TF-IDF feature extraction and the fixed zero features to Python. The plain methods build
// a new dict per call, while the PyPy entries return packed bytes. On PyPy an empty text and
// get_zero_features are both answered with one packed object, made once and kept for the process.
constexpr ArgSpec kFeaturesSpec = {"TFIDFExtractor", "extract_features", {"text"}, 1, 1};
constexpr ArgSpec kZeroFeaturesSpec = {"TFIDFExtractor", "get_zero_features", {}, 0, 0};

PyObject* extract_features(PyObject* self, PyObject* const* args, Py_ssize_t nargs,
                           PyObject* kwnames) {
  return call_method<Impl, tfidf_extractor_class>(
      kFeaturesSpec, self, args, nargs, kwnames,
      [](const Impl& impl, PyObject** argv) -> PyObject* {
        // Has to outlive text, which is still read while the features are computed.
        ScratchString storage;
        std::string_view text;
        if (!extract_text(argv[0], "text", &storage, &text)) return nullptr;
        return to_dict(impl.extract_features(text));
      });
}

// METH_NOARGS passes an unused second argument, so call_method gets an empty argument list. It
// still receives self, although the result does not depend on the instance.
PyObject* get_zero_features(PyObject* self, PyObject*) {
  return call_method<Impl, tfidf_extractor_class>(
      kZeroFeaturesSpec, self, nullptr, 0, nullptr,
      [](const Impl&, PyObject**) { return to_dict(Impl::get_zero_features()); });
}

#ifdef PYPY_VERSION
// Both entries must come through this function: packed_once keeps one object per callable type, so
// a second lambda elsewhere would create a second object.
PyObject* packed_zero_features() {
  return packed_once([] { return pack_features(Impl::get_zero_features(), {}); });
}

// The entries behind the app-level methods: entry(self, text) and entry(self).
PyObject* extract_features_entry(PyObject*, PyObject* const* args, Py_ssize_t nargs) {
  return call_entry<Impl, tfidf_extractor_class>(
      args, nargs, 2, [](const Impl& impl, std::string_view text, PyObject* const*) {
        // Skips the analysis, so extract_features has to keep giving the zero features for an
        // empty text, or this form and the plain method would disagree.
        if (text.empty()) return packed_zero_features();
        return pack_features(impl.extract_features(text), text);
      });
}

PyObject* get_zero_features_entry(PyObject*, PyObject* const* args, Py_ssize_t nargs) {
  // The 1 counts self alone; the text view passed to the lambda is ignored.
  return call_entry<Impl, tfidf_extractor_class>(
      args, nargs, 1,
      [](const Impl&, std::string_view, PyObject* const*) { return packed_zero_features(); });
}

// Both entries return the output of pack_features, hence "features" in both rows.
AppLevelMethod kAppLevelMethods[] = {
    {&kFeaturesSpec, "features",
     {"extract_features", as_cfunction(extract_features_entry), METH_FASTCALL, nullptr}},
    {&kZeroFeaturesSpec, "features",
     {"get_zero_features", as_cfunction(get_zero_features_entry), METH_FASTCALL, nullptr}},
    {nullptr, nullptr, {nullptr, nullptr, 0, nullptr}},
};
#endif

// get_zero_features already has the PyCFunction signature and needs no cast, unlike the keyword
// method above it.
PyMethodDef kMethods[] = {
    {"extract_features", as_cfunction(extract_features), METH_FASTCALL | METH_KEYWORDS,
     "extract_features($self, text)\n--\n\n"},
    {"get_zero_features", get_zero_features, METH_NOARGS, "get_zero_features($self)\n--\n\n"},
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace

// Each instance carries its own extractor, so size, construction and destruction must stay tied to
// the same Impl.
ClassDef tfidf_extractor_class = {
    "TFIDFExtractor",
    "builtins.TFIDFExtractor",
    "TFIDFExtractor()\n--\n\n",
    sizeof(Instance<Impl>),
    construct_instance<Impl, tfidf_extractor_class>,
    destroy_fields<Impl>,
    kMethods,
    nullptr,
#ifdef PYPY_VERSION
    kAppLevelMethods,
#endif
};

}  // namespace qsr::module
