#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace quorvane {

// Why something could not be done, in words the user may be shown ("truncated PNG file").
// Fail() makes one; it turns into a failed Result of whatever type the function returns.
struct Failure {
    std::string reason;
};

inline Failure Fail(std::string reason) { return {std::move(reason)}; }

// What an operation that can fail gives back: its value, or the reason there is none.
// Failures are plain values, never exceptions. The type is [[nodiscard]]: dropping a
// result would drop the reason with it.
template <typename T>
class [[nodiscard]] Result {
public:
    template <typename U = T>
        requires(std::is_convertible_v<U &&, T> && !std::is_same_v<std::remove_cvref_t<U>, Failure> &&
                 !std::is_same_v<std::remove_cvref_t<U>, Result>)
    Result(U&& value) : outcome_(std::in_place_index<0>, std::forward<U>(value)) {}
    Result(Failure failure) : outcome_(std::in_place_index<1>, std::move(failure.reason)) {}

    bool ok() const { return outcome_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // The value; only to be asked for on success.
    T& value() & { return std::get<0>(outcome_); }
    const T& value() const& { return std::get<0>(outcome_); }
    T&& value() && { return std::get<0>(std::move(outcome_)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T value_or(T fallback) && { return ok() ? std::move(*this).value() : std::move(fallback); }

    // Why there is no value; empty on success.
    const std::string& reason() const {
        static const std::string none;
        return ok() ? none : std::get<1>(outcome_);
    }

private:
    std::variant<T, std::string> outcome_;
};

// The outcome of an operation that gives nothing back but may fail.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failed_(true), reason_(std::move(failure.reason)) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& reason() const { return reason_; }

private:
    bool failed_ = false;
    std::string reason_;
};

using Status = Result<void>;

}  // namespace quorvane
