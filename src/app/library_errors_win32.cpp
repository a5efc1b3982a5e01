// The C++ library's error helpers, in place of libstdc++'s, to keep the shipped exe small. They are
// part of kolomir.exe itself, so the linker finds them before it searches the library.
//
// The library's own helpers throw std::logic_error and its kin, whose copy-on-write message
// strings bring a second std::string implementation into the exe (about 45 KB on i686). Nothing
// here catches those types by name: every boundary catches std::exception and shows what(), so a
// plain std::exception with the same kind of message behaves the same.

#include <exception>
#include <new>
#include <typeinfo>

namespace {

class LibraryError : public std::exception {
 public:
  explicit LibraryError(const char* message) : message_(message) {}
  const char* what() const noexcept override { return message_; }

 private:
  const char* message_;  // the library passes literals
};

[[noreturn]] void Throw(const char* message) { throw LibraryError(message); }

}  // namespace

namespace std {

void __throw_bad_exception() { throw bad_exception(); }
void __throw_bad_alloc() { throw bad_alloc(); }
void __throw_bad_array_new_length() { throw bad_array_new_length(); }
void __throw_bad_cast() { throw bad_cast(); }
void __throw_bad_typeid() { throw bad_typeid(); }
void __throw_logic_error(const char* message) { Throw(message); }
void __throw_domain_error(const char* message) { Throw(message); }
void __throw_invalid_argument(const char* message) { Throw(message); }
void __throw_length_error(const char* message) { Throw(message); }
void __throw_out_of_range(const char* message) { Throw(message); }
// The format's arguments are dropped: formatting them is what brings the string code back.
void __throw_out_of_range_fmt(const char*, ...) { Throw("index out of range"); }
void __throw_runtime_error(const char* message) { Throw(message); }
void __throw_range_error(const char* message) { Throw(message); }
void __throw_overflow_error(const char* message) { Throw(message); }
void __throw_underflow_error(const char* message) { Throw(message); }

}  // namespace std
