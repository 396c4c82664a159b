// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/guide_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace
{

// The guide is the README's part from the German guide up to the installing.
constexpr auto kGuideStart = "## Bedienung";
constexpr auto kGuideEnd = "## Install";

} // namespace

QString GuideText()
{
    QFile readme(QStringLiteral(":/guide/README.md"));
    if (!readme.open(QIODevice::ReadOnly))
        return QString();
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype start = text.indexOf(QLatin1String(kGuideStart));
    // Searching from start passes over an end heading that stands earlier in the text. When start
    // is -1 this result is not used.
    const qsizetype end = text.indexOf(QLatin1String(kGuideEnd), start);
    // Without the start heading the whole text is returned; without the end heading, mid with -1
    // takes everything that follows. With start 200 and end 900 the guide is the 700 characters
    // from 200, end heading left out.
    return start < 0 ? text : text.mid(start, end < 0 ? -1 : end - start);
}

void ShowGuide(QWidget *parent)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Anleitung"));
    auto *browser = new QTextBrowser(&dialog);
    browser->setObjectName(QStringLiteral("guide"));
    // Relative image names in the Markdown resolve against this resource folder.
    browser->setSearchPaths({QStringLiteral(":/guide")});
    browser->setMarkdown(GuideText());
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    // Close has the reject role, so without this connection the button would not end exec().
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(browser);
    layout->addWidget(buttons);
    dialog.resize(720, 600);
    dialog.exec();
}
