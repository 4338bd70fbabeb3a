#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace kv {

// The numbers that start-up shows as "(ERR n)". They keep the numbering the program has
// always reported, so a user's report of "ERR 62" still means what it meant.
namespace err {
inline constexpr int InvalidCall = 5;        // a language line too short to split
inline constexpr int Overflow = 6;           // a number too large for its setting
inline constexpr int SubscriptRange = 9;     // a catalogue line that does not fit the tables
inline constexpr int TypeMismatch = 13;      // a setting that should be a number is not one
inline constexpr int FileNotFound = 53;      // a file or folder that is not there
inline constexpr int DeviceIo = 57;          // the system refused a read or a write
inline constexpr int DiskFull = 61;          // no room left (or the file size limit) while writing
inline constexpr int InputPastEnd = 62;      // reading past the end of a file
inline constexpr int PermissionDenied = 70;  // the file or its folder may not be written or read
inline constexpr int PathAccess = 75;        // the path names something that is not a plain file
// Numbers of this program's own, never shown to the user as numbers.
inline constexpr int ProgramFailed = 1000;  // a program we started ended with a failure status
}  // namespace err

struct Failure {
    int number = 0;
    QString detail;  // for logs and tests; the user sees only the number
};

// Failure number for an errno value of a file operation.
[[nodiscard]] int failureNumberForErrno(int errnoValue);
[[nodiscard]] Failure failureFromErrno(int errnoValue, const QString &what);

// The outcome of an operation that returns nothing else.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Failure failure) : failure_(std::move(failure)) {}  // NOLINT: implicit on purpose
    static Status success() { return {}; }

    bool ok() const { return !failure_; }
    const Failure &failure() const { return *failure_; }

private:
    std::optional<Failure> failure_;
};

// A value or the failure that prevented it.
template <typename T> class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::move(value)) {}            // NOLINT: implicit on purpose
    Result(Failure failure) : state_(std::move(failure)) {}  // NOLINT: implicit on purpose

    bool ok() const { return std::holds_alternative<T>(state_); }
    const T &value() const & { return std::get<T>(state_); }
    T &value() & { return std::get<T>(state_); }
    T &&value() && { return std::get<T>(std::move(state_)); }
    const Failure &failure() const { return std::get<Failure>(state_); }
    Status status() const { return ok() ? Status::success() : Status(failure()); }

private:
    std::variant<T, Failure> state_;
};

}  // namespace kv
