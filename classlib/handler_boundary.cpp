// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/handler_boundary.h"

#include <cstdio>
#include <exception>
#include <new>
#include <utility>

namespace
{

void printError(const CaughtError &error)
{
    std::fprintf(stderr, "%s at %s !\n", error.message.c_str(), error.location.c_str());
}

// The display is built on first use and starts as printError, so errors can be shown before one is
// installed.
ExceptionDisplay &installedDisplay()
{
    static ExceptionDisplay display = printError;
    return display;
}

} // namespace

std::optional<CaughtError> CatchHandlerError(std::string_view location,
                                             const std::function<void()> &handler)
{
    // std::bad_alloc derives from std::exception, so its clause must come first or it would never
    // be reached.
    try {
        handler();
    } catch (const std::bad_alloc &) {
        // The handler's own memory is free again once it has unwound; this text needs little.
        return CaughtError{"Nicht genug Arbeitsspeicher: der Schritt wurde abgebrochen",
                           std::string(location)};
    } catch (const std::exception &e) {
        return CaughtError{e.what(), std::string(location)};
    } catch (...) {
        return CaughtError{"Unknown exception", std::string(location)};
    }
    return std::nullopt;
}

bool CallHandler(std::string_view location, const std::function<void()> &handler)
{
    auto error = CatchHandlerError(location, handler);
    // The display runs after the catch clause has ended, with the handler's frames already
    // unwound.
    if (error)
        ShowHandlerError(*error);
    return !error;
}

void ShowHandlerError(const CaughtError &error)
{
    // A display that throws must not let the exception reach Qt either.
    try {
        installedDisplay()(error);
    } catch (...) {
        // Prints the handler's original error; the exception from the display itself is dropped.
        printError(error);
    }
}

ExceptionDisplay SetExceptionDisplay(ExceptionDisplay display)
{
    // An empty display puts printError back, so the stored function is never empty. The previous
    // one is returned, and passing it in again restores it.
    return std::exchange(installedDisplay(), display ? std::move(display) : printError);
}
