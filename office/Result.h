#pragma once

#include <QString>
#include <utility>
#include <variant>

namespace office {

// Why an office operation did not do its work: one line in the user's language, ready to be shown
// as it is (no program name, no line breaks).
struct Failure {
    QString message;
};

// The outcome of an office operation: its value, or the Failure that stopped it. The public functions
// of office/ throw nothing; each returns a Result, and a refused or failed change has changed nothing.
template <typename T> class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // The value; only when ok().
    const T& value() const& { return std::get<0>(state_); }
    T& value() & { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    const T& operator*() const& { return value(); }
    T& operator*() & { return value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }

    // The failure; only when !ok().
    const Failure& failure() const { return std::get<1>(state_); }
    const QString& message() const { return failure().message; }

private:
    std::variant<T, Failure> state_;
};

// The outcome of an operation that has no value: done, or the Failure.
template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failed_(true), failure_(std::move(failure)) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const Failure& failure() const { return failure_; }
    const QString& message() const { return failure_.message; }

private:
    bool failed_ = false;
    Failure failure_;
};

} // namespace office
