#pragma once

#include <QString>
#include <QStringList>

namespace mkpackage {

// The plain text of a record in the HTML of a question bank and back. TextToHtml escapes what
// HTML would take for markup (and control characters) and ends each line with <br>, so that
// HtmlToText gives the same text again; HtmlToText also reads what an editor writes: paragraphs and
// other blocks become lines, entities characters, and the rest of the markup is dropped and named.
QString TextToHtml(const QString& text);

struct PlainText {
    QString text;
    QStringList pictures; // the files of <img src="@@PLUGINFILE@@/name">, in order
    QStringList lost;     // the elements dropped with their formatting, each once
};

PlainText HtmlToText(const QString& html);

} // namespace mkpackage
