// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/accessible_roles.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace
{

constexpr char kRoleProperty[] = "neckAccessibleRole";

// Qt asks for the class names of an object from the most derived one upwards, so forms
// derived with a metaobject of their own reach "TForm" too, and a widget class of our own that
// Qt does not know reaches "QWidget" last.
QAccessibleInterface *roleOf(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String("TForm"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("TPaintBox"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (className != QLatin1String("QWidget"))
        return nullptr;
    const QVariant role = widget->property(kRoleProperty);
    if (role.isValid())
        return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
    if (widget->windowType() == Qt::Window)
        return new QAccessibleWidget(widget, QAccessible::Window);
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

void SetAccessibleRole(QWidget &widget, QAccessible::Role role)
{
    InstallAccessibleRoles();
    widget.setProperty(kRoleProperty, static_cast<int>(role));
}
