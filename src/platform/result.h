#pragma once
// Outcomes of calls into the host system. A failed call carries the error number the host
// reported and its text, so the layer that owns the user's message can decide what to say
// and tests can check which refusal happened.

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace atrel {

struct Status {
    int errorNumber = 0;    // 0: success; otherwise an errno value
    std::string errorText;  // the host's text for errorNumber; empty on success

    bool Ok() const { return errorNumber == 0; }
    explicit operator bool() const { return Ok(); }

    static Status Success() { return {}; }
    static Status FromErrno(int number) {
        if (number == 0) return {};
        return {number, std::strerror(number)};
    }
    // The errno left by the call that just failed.
    static Status LastError() { return FromErrno(errno != 0 ? errno : EIO); }
};

// A value, or the status explaining why there is none.
template <typename T>
class Result {
  public:
    Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit on purpose
    Result(Status status) : status_(std::move(status)) {
        if (status_.Ok()) status_ = Status::FromErrno(EIO);
    }

    bool Ok() const { return status_.Ok(); }
    explicit operator bool() const { return Ok(); }
    const T& Value() const { return value_; }
    T& Value() { return value_; }
    const Status& Error() const { return status_; }

  private:
    T value_{};
    Status status_;
};

}  // namespace atrel
