/*
 * Builds a PDF report in memory with QPdfWriter and QPainter, on A4 at 96 dots per inch with the
 * page margins drawn by the code itself. A small page cursor, Pages, keeps the vertical position.
 * When a line or chart would cross the bottom margin it starts a new page, and it repeats a
 * continuation heading there. The class page comes first, with its counts, the score chart and the
 * hard or suspicious items. Each student then gets a fresh page with the verdict; when a package
 * identifies one form, an area bar chart and the wrong answers follow. One ChartView is reused for
 * every student's chart, and ExportPdf checks the target against the inputs before building and
 * writing the bytes.
 */
#include "pdfreport.h"

#include "charts.h"
#include "chartview.h"
#include "replacefile.h"
#include "tablemodels.h"
#include "texts.h"

#include <QBuffer>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>

#include <map>

namespace vysledky {

namespace {

// Points of the page at this resolution: A4 is 794 × 1123.
constexpr int Dpi = 96;
// The margin is in device units at Dpi; on A4 it leaves a text width of 794 − 2 × 56 = 682.
constexpr int Margin = 56;
// The width of 680 fits inside the 682-unit text width, so a chart drawn at the left margin does
// not cross the right one.
constexpr QSize ChartSize(680, 250);

// QString::fromUtf8 replaces malformed byte sequences, so any bytes from a file give a drawable
// string.
QString utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Writes lines down a page, starting the next page when one is full.
class Pages {
  public:
    // Width and bottom are computed once from the writer. Page size, resolution and zero margins
    // must therefore be set before this is built, as PdfReport does.
    Pages(QPdfWriter& writer, QPainter& painter)
        : writer_(writer), painter_(painter), width_(writer.width() - 2 * Margin),
          bottom_(writer.height() - Margin) {}

    // Only resets the cursor. The continuation heading is drawn on breaks made by room(), not
    // here, so a student page opened this way starts with the student's own title.
    void newPage() {
        writer_.newPage();
        y_ = Margin;
    }

    // What a page that continues another starts with; empty: nothing.
    void setContinued(const QString& heading, const QFont& font) {
        // Each automatic page break draws the stored heading at the top of the new page.
        continued_ = heading;
        continuedFont_ = font;
    }

    // A line of text in `font`, cut with an ellipsis where it is too long.
    void line(const QString& text, const QFont& font, int indent = 0) {
        painter_.setFont(font);
        const QFontMetrics metrics(font);
        // Makes room before drawing so the whole line lands on one page; a break may first draw
        // the continuation heading.
        room(metrics.height());
        // Texts from files are drawn as they are, one line each.
        QString flat = text;
        // Line breaks in texts read from files would otherwise spill outside the fixed one-line
        // box whose height the cursor advances by.
        flat.replace('\n', ' ').replace('\r', ' ');
        painter_.drawText(QRect(Margin + indent, y_, width_ - indent, metrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          metrics.elidedText(flat, Qt::ElideRight, width_ - indent));
        y_ += metrics.height();
    }

    // No page check here; the next line or chart breaks the page if the added space left too
    // little room.
    void space(int height) { y_ += height; }

    void chart(ChartView& view) {
        room(ChartSize.height());
        // Every chart is drawn at the same fixed size whatever size the view had before, so the
        // cursor can advance by a known height.
        view.resize(ChartSize);
        // Only DrawChildren is passed, without DrawWindowBackground, so the widget's background is
        // not painted over the page.
        view.render(&painter_, QPoint(Margin, y_), QRegion(), QWidget::DrawChildren);
        y_ += ChartSize.height();
    }

  private:
    void room(int height) {
        // The test uses the block's full height. A block taller than a whole page would still get
        // only one new page.
        if (y_ + height > bottom_) {
            newPage();
            if (!continued_.isEmpty()) {
                // The heading is cleared while it is drawn so that the nested line() call cannot
                // re-enter this branch. It is restored afterwards for later breaks, and 6 units of
                // space then separate it from the content.
                const QString heading = continued_;
                continued_.clear();
                line(heading, continuedFont_);
                continued_ = heading;
                y_ += 6;
            }
        }
    }

    QPdfWriter& writer_;
    QPainter& painter_;
    int width_;
    int bottom_;
    int y_ = Margin;
    QString continued_;
    QFont continuedFont_;
};

QString percentText(double value) {
    // The current locale's decimal separator, one decimal: 62.5 may print as "62,5".
    return QLocale().toString(value, 'f', 1);
}

// The share of right answers per area of the student's test form.
void showAreas(ChartView& view, const StudentRow& row, const PackageInfo& package) {
    // An ordered map, so the bars come out by ascending area number.
    std::map<int, std::pair<int, int>> areas; // right, asked
    for (int p = 0; p < row.evaluation.positions; ++p) {
        const formats::DataRecord* record = package.Record(row.form->form, p);
        if (record) {
            // An entry is created only here, together with ++asked, so every area has asked ≥ 1
            // and the percentage below never divides by zero.
            auto& [right, asked] = areas[record->Area];
            right += row.stored.file.Right(p) ? 1 : 0;
            ++asked;
        }
    }
    ChartModel chart;
    chart.title = Texts::tr("Správně podle oblastí");
    chart.legend = true;
    ChartSeries bars;
    bars.kind = ChartSeries::Kind::Bars;
    bars.name = Texts::tr("% správně");
    bars.colour = QColor(70, 120, 190);
    chart.x.from = -0.5;
    // Bars sit at 0 … n−1, each centred in a unit slot: 3 areas give −0.5 … 2.5. With no areas the
    // range stays −0.5 … 0.5.
    chart.x.to = static_cast<double>(std::max<std::size_t>(areas.size(), 1)) - 0.5;
    chart.x.grid = false;
    chart.x.title = Texts::tr("oblast (správně / otázek)");
    double at = 0;
    for (const auto& [area, counts] : areas) {
        const auto& [right, asked] = counts;
        // Two-line label: the area, then right/asked, e.g. "2\n3/5".
        chart.x.labels.push_back({at, QString("%1\n%2/%3").arg(area).arg(right).arg(asked)});
        bars.points.emplace_back(at, 100.0 * right / asked);
        ++at;
    }
    chart.y.title = Texts::tr("% správně");
    chart.y.to = 100;
    // Y ticks at 0, 25, 50, 75 and 100.
    for (int percent = 0; percent <= 100; percent += 25) {
        chart.y.labels.push_back({static_cast<double>(percent), QString::number(percent)});
    }
    ChartSeries passLine;
    passLine.name = Texts::tr("hranice splnění %1 %").arg(row.rule.threshold);
    passLine.colour = Qt::black;
    passLine.width = 2;
    passLine.style = Qt::DashLine;
    passLine.describePoints = false;
    // The pass line is horizontal at the threshold and spans the whole x range.
    passLine.points = {{chart.x.from, double(row.rule.threshold)},
                       {chart.x.to, double(row.rule.threshold)}};
    chart.series = {std::move(bars), std::move(passLine)};
    view.setModel(std::move(chart));
}

void classPage(Pages& pages, const std::vector<StudentRow>& students,
               const std::vector<ItemRow>& items, const QFont& title, const QFont& heading,
               const QFont& body) {
    pages.line(Texts::tr("Výsledky třídy"), title);
    int passed = 0, counted = 0;
    // Only unflagged rows go to the score chart and the pass count.
    std::vector<const StudentRow*> shown;
    for (const StudentRow& row : students) {
        if (!row.evaluation.Flagged()) {
            shown.push_back(&row);
            passed += row.Passed() ? 1 : 0;
            ++counted;
        }
    }
    // The third figure is the flagged count, total minus counted: 25 results with 3 flagged print
    // 3. "splnilo" counts passes among unflagged rows only.
    pages.line(Texts::tr("Výsledků: %1, splnilo: %2, nesedí: %3")
                   .arg(students.size())
                   .arg(passed)
                   .arg(students.size() - static_cast<std::size_t>(counted)),
               body);
    pages.space(8);
    ChartView view;
    ShowScores(&view, shown);
    pages.chart(view);
    pages.space(12);
    pages.line(Texts::tr("Obtížné a podezřelé otázky"), heading);
    bool any = false;
    for (const ItemRow& item : items) {
        const ItemStatistics& s = item.statistics;
        const bool suspicious = IsSuspiciousItem(s);
        // An item that is both suspicious and hard is listed once, labelled suspicious.
        if (!suspicious && !IsHardItem(s)) {
            continue;
        }
        any = true;
        // Named by the identified form when there is one, else by its answer-key digits.
        const QString group = item.form ? FormName(*item.form) : KeysName(item.keys);
        const QString figures =
            Texts::tr("%1, pozice %2: úspěšnost %3 %, diskriminace %4")
                .arg(group)
                .arg(item.position + 1)
                .arg(percentText(s.facilityTenths / 10.0))
                .arg(s.discriminationHundredths
                         ? QLocale().toString(*s.discriminationHundredths / 100.0, 'f', 2)
                         : QString("–"));
        pages.line(
            (suspicious ? Texts::tr("podezřelá: %1") : Texts::tr("obtížná: %1")).arg(figures),
            body);
        if (item.record) {
            // The question text appears only when the package supplied a record, indented under
            // its figures.
            pages.line(utf8(item.record->Question), body, 16);
        }
    }
    if (!any) {
        pages.line(Texts::tr("žádné"), body);
    }
}

void studentPage(Pages& pages, ChartView& view, const StudentRow& row, const PackageInfo* package,
                 const QFont& title, const QFont& heading, const QFont& body) {
    const formats::ResultRecord& file = row.stored.file;
    // Clears the heading left by the class page or the previous student, so none can be drawn
    // above this student's name.
    pages.setContinued({}, heading);
    pages.line(utf8(row.stored.student), title);
    // Set after the title, so only breaks within this student's pages repeat the name with
    // "(pokračování)".
    pages.setContinued(Texts::tr("%1 (pokračování)").arg(utf8(row.stored.student)), heading);
    pages.line(Texts::tr("Balík: %1, „%2“").arg(utf8(file.packageFileName), utf8(file.title)),
               body);
    pages.line(Texts::tr("Datum: %1, čas: %2 min").arg(utf8(file.dateText), MinutesText(file)),
               body);
    pages.line(Texts::tr("Výsledek: %1 % (%2 správně z %3)")
                   .arg(file.percent)
                   .arg(row.evaluation.right)
                   .arg(row.evaluation.positions),
               heading);
    // The verdict comes from the file's passed byte, not from a recomputation against the rule.
    pages.line((row.Passed() ? Texts::tr("Splnil (hranice %1 %, limit %2 min)")
                             : Texts::tr("Nesplnil (hranice %1 %, limit %2 min)"))
                   .arg(row.rule.threshold)
                   .arg(row.rule.timeLimit),
               heading);
    const QString flags = FlagText(row);
    if (!flags.isEmpty()) {
        pages.line(Texts::tr("Nesedí: %1").arg(flags), body);
    }
    const QString warnings = WarningText(row.warnings);
    if (!warnings.isEmpty()) {
        pages.line(Texts::tr("Upozornění: %1").arg(warnings), body);
    }
    // Area chart and wrong answers need the package, exactly one identified form and an unflagged
    // evaluation. Otherwise the page ends after the verdict and warnings.
    const bool withForm =
        package && row.form && row.form->kind == FormMatch::OneForm && !row.evaluation.Flagged();
    if (!withForm) {
        return;
    }
    pages.space(8);
    // Replaces the shared view's model with this student's areas before rendering.
    showAreas(view, row, *package);
    pages.chart(view);
    pages.space(8);
    pages.line(Texts::tr("Chybné odpovědi"), heading);
    int wrong = 0;
    for (int p = 0; p < row.evaluation.positions; ++p) {
        const formats::DataRecord* record = package->Record(row.form->form, p);
        // Positions without a question record are skipped and are not counted as wrong.
        if (!record || file.Right(p)) {
            continue;
        }
        ++wrong;
        const int chosen = file.ChosenAnswer(p);
        pages.line(Texts::tr("%1. %2").arg(p + 1).arg(utf8(record->Question)), body);
        pages.line(Texts::tr("odpověď: %1 · správně: %2")
                       .arg(utf8(record->Answers[static_cast<std::size_t>(chosen - 1)]),
                            utf8(record->Answers[0])),
                   body, 16);
        pages.space(3);
    }
    if (wrong == 0) {
        pages.line(Texts::tr("žádné"), body);
    }
}

} // namespace

QByteArray PdfReport(const std::vector<StudentRow>& students, const std::vector<ItemRow>& items,
                     const PackageInfo* package) {
    QByteArray bytes;
    // The PDF is written into this byte array through the buffer, so no file is touched until
    // ExportPdf writes it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(Dpi);
    // Zero writer margins make width() and height() cover the whole sheet, so Pages' own Margin is
    // the only margin.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(Texts::tr("Výsledky"));
    writer.setCreator("vysledky");
    QPainter painter(&writer);
    painter.setRenderHint(QPainter::Antialiasing);
    // Sizes in pixels: body 11, heading 13 bold, title 20, also bold because it is copied from
    // heading.
    QFont body("DejaVu Sans");
    body.setPixelSize(11);
    QFont heading = body;
    heading.setPixelSize(13);
    heading.setBold(true);
    QFont title = heading;
    title.setPixelSize(20);

    Pages pages(writer, painter);
    // The class page may run over, so its breaks repeat this heading.
    pages.setContinued(Texts::tr("Výsledky třídy (pokračování)"), heading);
    classPage(pages, students, items, title, heading, body);
    ChartView view;
    for (const StudentRow& row : students) {
        // Every student starts on a new page, also when the previous page has room.
        pages.newPage();
        studentPage(pages, view, row, package, title, heading, body);
    }
    // end() finishes the PDF document; before that the buffer does not yet hold the whole file.
    painter.end();
    return bytes;
}

void ExportPdf(const std::string& target, const std::vector<StudentRow>& students,
               const std::vector<ItemRow>& items, const PackageInfo* package,
               const std::vector<ReadFile>& inputs) {
    // Called before the report is built, so a refused target leads to no rendering or writing.
    RefuseToReplace(target, inputs);
    const QByteArray bytes = PdfReport(students, items, package);
    WriteOutputFile(target,
                    std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace vysledky
