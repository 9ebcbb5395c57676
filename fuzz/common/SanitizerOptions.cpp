// Qt is built without frame pointers: behind its allocations the fast unwinder takes a data word
// for the next caller, so nearly every allocation stored a stack never seen before and ASan's stack
// depot, which is never freed, grew past libFuzzer's memory limit within minutes. Two frames (the
// allocating function) are exact and keep the depot small; a finding is replayed with
// ASAN_OPTIONS=malloc_context_size=30:fast_unwind_on_malloc=0 for the whole allocation stacks.
extern "C" const char *__asan_default_options()
{
    return "malloc_context_size=2";
}
