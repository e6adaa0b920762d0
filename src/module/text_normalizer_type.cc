// TextNormalizer at the Python boundary: normalize and normalize_with_stats.
#include "module/instance.h"
#include "module/packed_results.h"
#include "module/results.h"
#include "text_normalizer/normalizer.h"

namespace qsr::module {
namespace {

using Impl = text_normalizer::TextNormalizer;

// Offers normalization to Python, with or without statistics, in a plain and a PyPy form.
// with_prompt and with_entry_prompt convert the prompt and the optional pass count for their form,
// then run the given callable, so both methods of a form treat bad arguments alike. Results avoid
// copying the prompt: the plain form may return the argument object itself, while the PyPy form
// returns None or a marker when the text is unchanged.
constexpr ArgSpec kNormalizeSpec = {"TextNormalizer", "normalize", {"prompt", "max_passes"}, 2, 1};
// Two argument names, of which only the first is required; max_passes defaults to None in the
// signatures below.
constexpr ArgSpec kNormalizeWithStatsSpec = {
    "TextNormalizer", "normalize_with_stats", {"prompt", "max_passes"}, 2, 1};

// The prompt is converted before the count, so when both are bad the error is about the prompt.
// run is called only when both succeed, and inside this frame, because the view it gets must not
// outlive storage.
template <class Run>
PyObject* with_prompt(PyObject** argv, Run&& run) {
  ScratchString storage;
  std::string_view prompt;
  if (!extract_text(argv[0], "prompt", &storage, &prompt)) return nullptr;
  std::optional<uint64_t> max_passes;
  if (!extract_optional_count(argv[1], "max_passes", &max_passes)) return nullptr;
  // Pairs the argument object with its UTF-8 view, which lets to_str hand back that object when a
  // result equals the prompt.
  return run(SourceText{argv[0], prompt}, max_passes);
}

PyObject* normalize(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  return call_method<Impl, text_normalizer_class>(
      kNormalizeSpec, self, args, nargs, kwnames, [](const Impl& impl, PyObject** argv) {
        return with_prompt(argv, [&](const SourceText& prompt, std::optional<uint64_t> passes) {
          // The normalized text is a temporary that lives until to_str returns, long enough to be
          // compared and copied.
          return to_str(impl.normalize(prompt.utf8, passes), prompt);
        });
      });
}

PyObject* normalize_with_stats(PyObject* self, PyObject* const* args, Py_ssize_t nargs,
                               PyObject* kwnames) {
  return call_method<Impl, text_normalizer_class>(
      kNormalizeWithStatsSpec, self, args, nargs, kwnames, [](const Impl& impl, PyObject** argv) {
        return with_prompt(argv, [&](const SourceText& prompt, std::optional<uint64_t> passes) {
          return to_dict(impl.normalize_with_stats(prompt.utf8, passes), prompt);
        });
      });
}

#ifdef PYPY_VERSION
// The entries behind the app-level methods: entry(self, prompt, max_passes).
template <class Run>
PyObject* with_entry_prompt(PyObject* const* args, Py_ssize_t nargs, Run&& run) {
  // The 3 counts self, the prompt and max_passes. Since self is argv[0] here, the pass count is
  // argv[2], while with_prompt finds it in argv[1].
  return call_entry<Impl, text_normalizer_class>(
      args, nargs, 3,
      [&](const Impl& impl, std::string_view prompt, PyObject* const* argv) -> PyObject* {
        std::optional<uint64_t> max_passes;
        if (!extract_optional_count(argv[2], "max_passes", &max_passes)) return nullptr;
        return run(impl, prompt, max_passes);
      });
}

// The normalized text as bytes, or None when it equals the prompt.
PyObject* normalize_entry(PyObject*, PyObject* const* args, Py_ssize_t nargs) {
  return with_entry_prompt(args, nargs, [](const Impl& impl, std::string_view prompt,
                                          std::optional<uint64_t> passes) -> PyObject* {
    const ScratchString text = impl.normalize(prompt, passes);
    // None tells the caller to keep using its own str, so nothing is created for a prompt that is
    // already normalized.
    if (text == prompt) Py_RETURN_NONE;
    return PyBytes_FromStringAndSize(text.data(), static_cast<Py_ssize_t>(text.size()));
  });
}

PyObject* normalize_with_stats_entry(PyObject*, PyObject* const* args, Py_ssize_t nargs) {
  return with_entry_prompt(args, nargs, [](const Impl& impl, std::string_view prompt,
                                          std::optional<uint64_t> passes) -> PyObject* {
    // The pass count has been converted by now, so a bad one is still an error for an empty
    // prompt. The object made by the first such call serves every instance, so these statistics
    // must not come to depend on impl.
    if (prompt.empty()) {
      // The statistics of an empty prompt are the same for every pass count.
      return packed_once(
          [&] { return pack_features(impl.normalize_with_stats(prompt, passes), prompt); });
    }
    return pack_features(impl.normalize_with_stats(prompt, passes), prompt);
  });
}

// "text" goes with the entry that returns bytes or None, "features" with the one that returns a
// packed result; the word has to change along with the entry's return value.
AppLevelMethod kAppLevelMethods[] = {
    {&kNormalizeSpec, "text",
     {"normalize", as_cfunction(normalize_entry), METH_FASTCALL, nullptr}},
    {&kNormalizeWithStatsSpec, "features",
     {"normalize_with_stats", as_cfunction(normalize_with_stats_entry), METH_FASTCALL, nullptr}},
    {nullptr, nullptr, {nullptr, nullptr, 0, nullptr}},
};
#endif

PyMethodDef kMethods[] = {
    {"normalize", as_cfunction(normalize), METH_FASTCALL | METH_KEYWORDS,
     "normalize($self, prompt, max_passes=None)\n--\n\n"},
    {"normalize_with_stats", as_cfunction(normalize_with_stats), METH_FASTCALL | METH_KEYWORDS,
     "normalize_with_stats($self, prompt, max_passes=None)\n--\n\n"},
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace

// Instance<Impl> holds the normalizer, so its size, construction and destruction must all use the
// same Impl.
ClassDef text_normalizer_class = {
    "TextNormalizer",
    "builtins.TextNormalizer",
    "TextNormalizer()\n--\n\n",
    sizeof(Instance<Impl>),
    construct_instance<Impl, text_normalizer_class>,
    destroy_fields<Impl>,
    kMethods,
    nullptr,
#ifdef PYPY_VERSION
    kAppLevelMethods,
#endif
};

}  // namespace qsr::module
