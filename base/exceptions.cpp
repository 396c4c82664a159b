// SPDX-License-Identifier: GPL-3.0-or-later

#include "base/exceptions.h"

// Composes the message texts; the two static functions only return an exception by value, so
// nothing is raised until the caller throws it.
EConvertError EConvertError::NotAFloat(const std::string &text)
{
    // An empty text still shows its pair of quotes.
    return EConvertError("'" + text + "' is not a legal floating point value");
}

EListBoxIndexError::EListBoxIndexError() : Exception("Invalid listbox item index") {}

ERangeError::ERangeError() : Exception("Range check error exception (ERangeError) occured") {}

EComponentError EComponentError::NotFound(const std::string &className)
{
    return EComponentError("Component '" + className +
                           "' not found\nUse 'RegisterClasses' to register the component!");
}
