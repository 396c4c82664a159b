// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/accessible_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace
{

// Qt asks for the class names of an object from the most derived one upwards, so forms
// derived with a metaobject of their own reach "TForm" too.
QAccessibleInterface *roleOf(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String("TForm"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("TPaintBox"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    return nullptr;
}

} // namespace

void InstallAccessibleRoles()
{
    static const bool installed = [] {
        QAccessible::installFactory(roleOf);
        return true;
    }();
    (void)installed;
}
