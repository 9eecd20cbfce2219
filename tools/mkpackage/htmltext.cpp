/*
 * Converts between plain text and the HTML of question texts. TextToHtml escapes markup characters
 * and turns newlines into <br>. HtmlToText scans HTML one character at a time: comments are
 * skipped, and block tags and <br> become line breaks. Source line breaks shrink to one space, and
 * entities are decoded. Other tags are listed as lost, except that images under PluginFile are
 * listed as pictures. attribute decodes its value through HtmlToText, so the two call each other.
 */
#include "htmltext.h"

#include <QRegularExpression>
#include <QUrl>

#include <array>
#include <utility>

namespace mkpackage {

namespace {

// What follows this prefix in an image source is a percent-encoded file name.
constexpr QStringView PluginFile = u"@@PLUGINFILE@@/";

// Elements that stand on lines of their own.
bool block(const QString& name) {
    static const QStringList blocks = {"p",  "div", "li", "ul", "ol",    "h1",         "h2", "h3",
                                       "h4", "h5",  "h6", "tr", "table", "blockquote", "pre"};
    return blocks.contains(name);
}

// The named entities editors write for Czech texts and typography.
char16_t namedEntity(const QString& name) {
    // A name not in the table gives 0, which entityAt takes as no entity.
    static const std::array<std::pair<const char*, char16_t>, 44> entities = {{
        {"amp", u'&'},       {"lt", u'<'},     {"gt", u'>'},     {"quot", u'"'},   {"apos", u'\''},
        {"nbsp", u'\u00a0'}, {"ndash", u'–'},  {"mdash", u'—'},  {"hellip", u'…'}, {"bdquo", u'„'},
        {"ldquo", u'“'},     {"rdquo", u'”'},  {"sbquo", u'‚'},  {"lsquo", u'‘'},  {"rsquo", u'’'},
        {"laquo", u'«'},     {"raquo", u'»'},  {"times", u'×'},  {"deg", u'°'},    {"euro", u'€'},
        {"copy", u'©'},      {"aacute", u'á'}, {"Aacute", u'Á'}, {"eacute", u'é'}, {"Eacute", u'É'},
        {"iacute", u'í'},    {"Iacute", u'Í'}, {"oacute", u'ó'}, {"Oacute", u'Ó'}, {"uacute", u'ú'},
        {"Uacute", u'Ú'},    {"yacute", u'ý'}, {"Yacute", u'Ý'}, {"ccaron", u'č'}, {"Ccaron", u'Č'},
        {"ecaron", u'ě'},    {"Ecaron", u'Ě'}, {"rcaron", u'ř'}, {"Rcaron", u'Ř'}, {"scaron", u'š'},
        {"Scaron", u'Š'},    {"zcaron", u'ž'}, {"Zcaron", u'Ž'}, {"uring", u'ů'},
    }};
    for (const auto& [entity, character] : entities) {
        if (name == QLatin1String(entity)) {
            return character;
        }
    }
    return 0;
}

// The character of an entity after its ampersand, and how long it is; an empty text for what is
// no entity.
QString entityAt(const QString& html, qsizetype at, qsizetype& length) {
    const qsizetype end = html.indexOf(';', at);
    // Only a semicolon within 10 characters of the ampersand ends an entity; otherwise the & stays
    // literal text.
    if (end < 0 || end - at > 10) {
        return {};
    }
    const QString name = html.mid(at + 1, end - at - 1);
    // The length runs from the & through the ;, which the caller skips.
    length = end - at + 1;
    if (name.startsWith('#')) {
        bool number = false;
        const uint code = name.startsWith("#x", Qt::CaseInsensitive)
                              ? name.mid(2).toUInt(&number, 16)
                              : name.mid(1).toUInt(&number);
        // Zero, values past the Unicode range and surrogates are refused, so such a reference
        // stays as literal text.
        if (!number || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) {
            return {};
        }
        const char32_t character = code;
        return QString::fromUcs4(&character, 1);
    }
    const char16_t character = namedEntity(name);
    return character ? QString(QChar(character)) : QString();
}

// The value of an attribute of a tag's text, entities decoded; empty when it has none.
QString attribute(const QString& tag, const QString& name) {
    // \b keeps the name from matching at the end of a longer word, such as "src" inside "xsrc".
    // The name goes into the pattern as it is.
    const qsizetype at = tag.indexOf(
        QRegularExpression("\\b" + name + "\\s*=", QRegularExpression::CaseInsensitiveOption));
    if (at < 0) {
        return {};
    }
    qsizetype from = tag.indexOf('=', at) + 1;
    while (from < tag.size() && tag[from].isSpace()) {
        ++from;
    }
    if (from >= tag.size()) {
        return {};
    }
    const QChar quote = tag[from];
    qsizetype end = 0;
    // A quoted value ends at the same quote, or at the tag's end if that quote is missing. An
    // unquoted value ends at a space, > or /.
    if (quote == '"' || quote == '\'') {
        ++from;
        end = tag.indexOf(quote, from);
    } else {
        end = from;
        while (end < tag.size() && !tag[end].isSpace() && tag[end] != '>' && tag[end] != '/') {
            ++end;
        }
    }
    return HtmlToText(tag.mid(from, (end < 0 ? tag.size() : end) - from)).text;
}

} // namespace

QString TextToHtml(const QString& text) {
    QString html;
    // Leaves one eighth more room for escapes.
    html.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            html += "&amp;";
            break;
        case '<':
            html += "&lt;";
            break;
        case '>':
            html += "&gt;";
            break;
        case '\n':
            // HtmlToText skips the newline that follows a <br>, so a round trip keeps one line
            // break.
            html += "<br>\n";
            break;
        default:
            // Control characters, which XML does not take, and a carriage return, which it would
            // not keep, as references.
            if (c.unicode() < 0x20 && c != '\t') {
                html += QString("&#%1;").arg(c.unicode());
            } else {
                html += c;
            }
        }
    }
    return html;
}

PlainText HtmlToText(const QString& html) {
    PlainText plain;
    QString& out = plain.text;
    bool lineBreak = false; // a block ended or began: the next text starts a line
    bool space = false;     // a line break of the source: a space before the next text
    const auto put = [&](const QString& text) {
        // A break is added only after some text and never twice. So <p>a</p><p>b</p> gives "a\nb",
        // with no blank or leading line.
        if (lineBreak && !out.isEmpty() && !out.endsWith('\n')) {
            out += '\n';
        } else if (space && !out.isEmpty() && !out.endsWith('\n') && !out.endsWith(' ')) {
            out += ' ';
        }
        lineBreak = space = false;
        out += text;
    };
    for (qsizetype i = 0; i < html.size();) {
        const QChar c = html[i];
        if (c == '<' && html.mid(i, 4) == "<!--") {
            const qsizetype end = html.indexOf("-->", i + 4);
            // An unclosed comment drops the rest of the text.
            i = end < 0 ? html.size() : end + 3;
            continue;
        }
        const qsizetype close = c == '<' ? html.indexOf('>', i) : -1;
        // Only < followed by a letter or /, with a > somewhere later, is a tag. In "1<2" there is
        // no >, so the < stays as text.
        if (close > i + 1 && (html[i + 1].isLetter() || html[i + 1] == '/')) {
            const QString tag = html.mid(i + 1, close - i - 1);
            const bool ending = tag.startsWith('/');
            qsizetype nameEnd = ending ? 1 : 0;
            while (nameEnd < tag.size() && tag[nameEnd].isLetterOrNumber()) {
                ++nameEnd;
            }
            const QString name = tag.mid(ending ? 1 : 0, nameEnd - (ending ? 1 : 0)).toLower();
            i = close + 1;
            if (name == "br") {
                // <br> writes its newline at once and clears the pending break and space, so
                // <br><br> gives a blank line.
                lineBreak = false;
                space = false;
                out += '\n';
                // The line break that follows a <br> in the source is the same one.
                if (html.mid(i, 2) == "\r\n") {
                    i += 2;
                } else if (i < html.size() && html[i] == '\n') {
                    ++i;
                }
            } else if (block(name)) {
                lineBreak = true;
                space = false;
            } else if (name == "img" && !ending) {
                const QString source = attribute(tag, "src");
                if (source.startsWith(PluginFile)) {
                    plain.pictures
                        << QUrl::fromPercentEncoding(source.mid(PluginFile.size()).toUtf8());
                } else if (!plain.lost.contains(name)) {
                    plain.lost << name;
                }
            } else if (!plain.lost.contains(name)) {
                plain.lost << name;
            }
            continue;
        }
        if (c == '\n' || c == '\r') {
            // A line break and the whitespace after it become one pending space. Spaces elsewhere
            // are kept as they are.
            space = true;
            ++i;
            while (i < html.size() &&
                   (html[i] == ' ' || html[i] == '\t' || html[i] == '\n' || html[i] == '\r')) {
                ++i;
            }
            continue;
        }
        qsizetype length = 1;
        const QString entity = c == '&' ? entityAt(html, i, length) : QString();
        // An & that starts no known entity is written as it is.
        put(entity.isEmpty() ? QString(c) : entity);
        i += entity.isEmpty() ? 1 : length;
    }
    return plain;
}

} // namespace mkpackage
