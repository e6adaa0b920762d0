// SemanticExtractor at the Python boundary: extract_features and extract_match_positions.
#include "module/instance.h"
#include "module/packed_results.h"
#include "module/results.h"
#include "semantic_extractor/semantic_extractor.h"

namespace qsr::module {
namespace {

// The class has no fields of its own.
struct Impl {};

// Offers two stateless text analyses to Python in two forms. The plain methods check their
// arguments through call_method and build a dict; the PyPy entries go through call_entry and
// return one packed bytes object instead. Both forms call the same semantic_extractor functions,
// so a change in the result must suit both conversions. The ClassDef at the end ties the method
// tables to the class.
constexpr ArgSpec kFeaturesSpec = {"SemanticExtractor", "extract_features", {"text"}, 1, 1};
constexpr ArgSpec kPositionsSpec = {"SemanticExtractor", "extract_match_positions", {"text"}, 1, 1};

PyObject* extract_features(PyObject* self, PyObject* const* args, Py_ssize_t nargs,
                           PyObject* kwnames) {
  return call_method<Impl, semantic_extractor_class>(
      kFeaturesSpec, self, args, nargs, kwnames, [](const Impl&, PyObject** argv) -> PyObject* {
        // storage goes to extract_text together with the view and has to stay in scope for as long
        // as text is used.
        ScratchString storage;
        std::string_view text;
        if (!extract_text(argv[0], "text", &storage, &text)) return nullptr;
        // No source is passed, so a text value in the result becomes a new str even when it equals
        // the argument.
        return to_dict(semantic_extractor::extract_features(text));
      });
}

PyObject* extract_match_positions(PyObject* self, PyObject* const* args, Py_ssize_t nargs,
                                  PyObject* kwnames) {
  return call_method<Impl, semantic_extractor_class>(
      kPositionsSpec, self, args, nargs, kwnames, [](const Impl&, PyObject** argv) -> PyObject* {
        ScratchString storage;
        std::string_view text;
        if (!extract_text(argv[0], "text", &storage, &text)) return nullptr;
        auto families = semantic_extractor::extract_match_positions(text);
        Ref dict(PyDict_New());
        if (!dict) return nullptr;
        // A family without spans is not skipped: its key maps to an empty list, just as pack_spans
        // writes a count of 0 for it.
        for (const auto& family : families) {
          PyObject* key = key_object(family.key);
          if (key == nullptr) return nullptr;
          Ref list(to_span_list(family.spans));
          // The null check comes first, so PyDict_SetItem never sees a failed list. The dict takes
          // its own references to the borrowed key and to the list.
          if (!list || PyDict_SetItem(dict.get(), key, list.get()) < 0) return nullptr;
        }
        return dict.release();
      });
}

#ifdef PYPY_VERSION
// The entries behind the app-level methods: entry(self, text).
PyObject* extract_features_entry(PyObject*, PyObject* const* args, Py_ssize_t nargs) {
  // The 2 counts self and text, since an entry receives self as its first ordinary argument.
  return call_entry<Impl, semantic_extractor_class>(
      args, nargs, 2, [](const Impl&, std::string_view text, PyObject* const*) {
        // text is passed again as the source, so a feature equal to it is packed as a marker
        // instead of a copy.
        return pack_features(semantic_extractor::extract_features(text), text);
      });
}

PyObject* extract_match_positions_entry(PyObject*, PyObject* const* args, Py_ssize_t nargs) {
  return call_entry<Impl, semantic_extractor_class>(
      args, nargs, 2, [](const Impl&, std::string_view text, PyObject* const*) {
        return pack_spans(semantic_extractor::extract_match_positions(text));
      });
}

// The word beside each spec names the result form and must match what the entry returns:
// "features" for pack_features, "spans" for pack_spans. The row of nulls ends the table.
AppLevelMethod kAppLevelMethods[] = {
    {&kFeaturesSpec, "features",
     {"extract_features", as_cfunction(extract_features_entry), METH_FASTCALL, nullptr}},
    {&kPositionsSpec, "spans",
     {"extract_match_positions", as_cfunction(extract_match_positions_entry), METH_FASTCALL,
      nullptr}},
    {nullptr, nullptr, {nullptr, nullptr, 0, nullptr}},
};
#endif

// The plain methods take keywords, so their C signature differs from PyCFunction and needs the
// cast. The part of each doc string before the "--" line is what Python reads as the call
// signature.
PyMethodDef kMethods[] = {
    {"extract_features", as_cfunction(extract_features), METH_FASTCALL | METH_KEYWORDS,
     "extract_features($self, text)\n--\n\n"},
    {"extract_match_positions", as_cfunction(extract_match_positions),
     METH_FASTCALL | METH_KEYWORDS, "extract_match_positions($self, text)\n--\n\n"},
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace

// The size, constructor and destructor all have to name the same Impl, since they work on the same
// instance memory. The last field is set in PyPy builds only.
ClassDef semantic_extractor_class = {
    "SemanticExtractor",
    "builtins.SemanticExtractor",
    "SemanticExtractor()\n--\n\n",
    sizeof(Instance<Impl>),
    construct_instance<Impl, semantic_extractor_class>,
    destroy_fields<Impl>,
    kMethods,
    nullptr,
#ifdef PYPY_VERSION
    kAppLevelMethods,
#endif
};

}  // namespace qsr::module
