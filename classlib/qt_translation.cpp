// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool InstallQtTranslation(const QString &language)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return false;
    // Owned by the application, so that it is in place exactly as long as the texts it gives.
    const QString name = QStringLiteral("qtbase_") + language;
    if (application->findChild<QTranslator *>(name, Qt::FindDirectChildrenOnly))
        return true;
    auto *translator = new QTranslator(application);
    translator->setObjectName(name);
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}
