// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/guide_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

// The guide is the README's part from the German guide up to the installing.
constexpr auto kGuideStart = "## Bedienung";
// Matched as plain text, so a longer heading that begins this way, such as "## Installation", ends
// the guide too.
constexpr auto kGuideEnd = "## Install";
const QString kResourceFolder = QStringLiteral(":/guide/");

// The guide's text with its pictures as the README shows them: each at its own size, or as
// wide as the text where that is narrower.
class GuideBrowser : public QTextBrowser
{
public:
    explicit GuideBrowser(QWidget *parent) : QTextBrowser(parent)
    {
        // The order matters: loadPictures() walks the document that setMarkdown() builds. Undo is
        // off beforehand, so the format changes fitPictures() makes on resizing are not recorded
        // as steps.
        setObjectName(QStringLiteral("guide"));
        document()->setUndoRedoEnabled(false);
        setMarkdown(GuideText());
        loadPictures();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // The base class goes first because its layout can show or hide the scroll bar, which
        // changes the viewport width that fitPictures() reads.
        QTextBrowser::resizeEvent(event);
        fitPictures();
    }

private:
    struct Picture {
        // Position of the picture's single character in the document; it stays valid because the
        // text is not changed after loading.
        int position;
        QTextImageFormat format;
        // The size as read from the resource, kept unchanged so that a picture can grow back when
        // the dialog is widened.
        QSize size;
    };

    // Every picture of the text, read from the resource and handed to the document, so that
    // the document shows what was read here.
    void loadPictures()
    {
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.charFormat().isImageFormat())
                    continue;
                const QTextImageFormat format = fragment.charFormat().toImageFormat();
                const QImage image(kResourceFolder + format.name());
                // Registered under the name the text itself uses, since the document looks its
                // pictures up by that name.
                document()->addResource(QTextDocument::ImageResource, QUrl(format.name()), image);
                pictures_.push_back({fragment.position(), format, image.size()});
            }
    }

    void fitPictures()
    {
        // The margin counts on both sides, with 2 pixels to spare: a viewport of 700 with a margin
        // of 4 leaves 690.
        const int room =
            viewport()->width() - 2 * static_cast<int>(document()->documentMargin()) - 2;
        if (room <= 0)
            return;
        for (Picture &picture : pictures_) {
            // An image that could not be read has an empty size; skipping it also keeps the
            // division below from dividing by zero.
            if (picture.size.isEmpty())
                continue;
            // With a room of 690, a picture of 1380 x 800 is shown at 690 x 400, while one of 300
            // x 200 keeps its size.
            const QSize shown = picture.size.width() <= room
                                    ? picture.size
                                    : QSize(room, qRound(qreal(picture.size.height()) * room /
                                                         picture.size.width()));
            // Setting a format causes a new layout, so pictures that already fit are left alone. A
            // format without a width reports 0, so the first pass does set it.
            if (qRound(picture.format.width()) == shown.width() &&
                qRound(picture.format.height()) == shown.height())
                continue;
            picture.format.setWidth(shown.width());
            picture.format.setHeight(shown.height());
            QTextCursor cursor(document());
            cursor.setPosition(picture.position);
            cursor.setPosition(picture.position + 1, QTextCursor::KeepAnchor);
            cursor.setCharFormat(picture.format);
        }
    }

    std::vector<Picture> pictures_;
};

} // namespace

QString GuideText()
{
    QFile readme(kResourceFolder + QStringLiteral("README.md"));
    if (!readme.open(QIODevice::ReadOnly))
        return QString();
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype start = text.indexOf(QLatin1String(kGuideStart));
    // If the start is missing, this result does not matter, as the whole text is returned. If just
    // the end is missing, mid() with -1 takes everything from the start on.
    const qsizetype end = text.indexOf(QLatin1String(kGuideEnd), start);
    return start < 0 ? text : text.mid(start, end < 0 ? -1 : end - start);
}

void ShowGuide(QWidget *parent)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Anleitung"));
    auto *browser = new GuideBrowser(&dialog);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    // Close has the reject role, so the button box reports it as rejected.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(browser);
    layout->addWidget(buttons);
    dialog.resize(720, 600);
    // Blocks until the dialog is closed; the browser and buttons are its children and go with it.
    dialog.exec();
}
