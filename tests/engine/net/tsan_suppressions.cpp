// The test server comes from the packaged cpp-httplib library, which is not built with
// ThreadSanitizer: the synchronisation inside it is invisible, so accesses between its own
// worker threads look like races. Only reports that involve that library are suppressed; the
// client under test is built with the sanitizer and fully checked.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libcpp-httplib.so\n"
           "called_from_lib:libcpp-httplib.so\n";
}
