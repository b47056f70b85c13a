// A driver library that crashes as soon as it is loaded, before anything is called.
#include <csignal>

namespace {
__attribute__((constructor)) void crashOnLoad() { std::raise(SIGSEGV); }
} // namespace
