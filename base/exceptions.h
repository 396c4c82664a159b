// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <stdexcept>
#include <string>

// The class library's exceptions. Each carries the text that the user sees in the exception
// display; the program's own code raises none of them itself and catches none.
class Exception : public std::runtime_error
{
public:
    explicit Exception(const std::string &message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// A text that is not a number: "'<text>' is not a legal floating point value".
class EConvertError : public Exception
{
public:
    using Exception::Exception;
    static EConvertError NotAFloat(const std::string &text);
};

// An item index outside 0 .. Count-1 of a list box's items.
class EListBoxIndexError : public Exception
{
public:
    EListBoxIndexError();
};

// Checked integer arithmetic: a loop bound or a drawing value outside its range.
class ERangeError : public Exception
{
public:
    ERangeError();
};

// The form loader met a class name that nobody registered.
class EComponentError : public Exception
{
public:
    using Exception::Exception;
    static EComponentError NotFound(const std::string &className);
};
