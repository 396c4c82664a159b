// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The one boundary between Qt and the program's handlers. Qt is not exception-safe, so every
// handler the class library calls runs inside CallHandler: an exception that escapes it is
// caught here and shown by the exception display, and never crosses a Qt frame. Running out of
// memory (std::bad_alloc) is one of these errors, told in German as the window's own texts are.

struct CaughtError {
    std::string message;
    std::string location;
};

// Runs `handler`; returns the error it raised, if any, without showing it.
std::optional<CaughtError> CatchHandlerError(std::string_view location,
                                             const std::function<void()> &handler);

// Runs `handler` and shows any error it raised at once. Returns false after an error.
bool CallHandler(std::string_view location, const std::function<void()> &handler);

// Shows an error through the installed exception display.
void ShowHandlerError(const CaughtError &error);

// The display that ShowHandlerError uses. The application installs the message-box display;
// until then errors go to standard error. Tests may install their own.
using ExceptionDisplay = std::function<void(const CaughtError &)>;
ExceptionDisplay SetExceptionDisplay(ExceptionDisplay display);
