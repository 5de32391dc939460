#pragma once
// The error kinds of the game's own failures. Game code raises them and catches none;
// the engine catches them at every callback, logs them and goes on with the frame.
#include <stdexcept>
#include <string>

namespace engine {

/// A failure with a fixed message ("No EasyEffects named x").
class EngineError : public std::runtime_error {
public:
    explicit EngineError(const std::string& message) : std::runtime_error(message) {}
};

/// An argument outside the range the callee accepts.
class ArgumentOutOfRange : public std::out_of_range {
public:
    explicit ArgumentOutOfRange(const std::string& parameter, const std::string& message = {})
        : std::out_of_range(message.empty() ? "Argument out of range: " + parameter
                                            : message + " (parameter '" + parameter + "')"),
          parameter_(parameter) {}
    /// The name of the offending parameter.
    const std::string& ParamName() const { return parameter_; }

private:
    std::string parameter_;
};

/// A required argument that was none; names the parameter.
class ArgumentNull : public std::invalid_argument {
public:
    explicit ArgumentNull(const std::string& parameter)
        : std::invalid_argument("Value cannot be null. (Parameter '" + parameter + "')"),
          parameter_(parameter) {}
    /// The name of the parameter that was none.
    const std::string& ParamName() const { return parameter_; }

private:
    std::string parameter_;
};

/// A call that the object's current state does not allow.
class InvalidOperation : public std::logic_error {
public:
    explicit InvalidOperation(const std::string& message) : std::logic_error(message) {}
};

} // namespace engine
