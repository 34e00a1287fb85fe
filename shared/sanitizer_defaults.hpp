#pragma once
// In the sanitizer build a report of AddressSanitizer, LeakSanitizer or
// UndefinedBehaviorSanitizer ends the process with status 86, a status no run
// of the program ends with on its own, so that a test expecting one of the
// program's statuses fails on it. Included once by each program's main file;
// options in ASAN_OPTIONS and UBSAN_OPTIONS still take precedence.
#ifdef TESK_SANITIZE_DEFAULTS
extern "C" const char* __asan_default_options() {
  return "exitcode=86:check_initialization_order=1:strict_init_order=1";
}
extern "C" const char* __ubsan_default_options() { return "exitcode=86:print_stacktrace=1:halt_on_error=1"; }
#endif
