#include "preklad1.h"

#include "ui_preklad1.h"

#include <QKeyEvent>

namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

TForm1::TForm1(Dictionary& dictionary, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TForm1>()), dictionary_(dictionary) {
    ui->setupUi(this);
    ui->anglicky->installEventFilter(this);

    QPalette nearest = ui->nejblizsi->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        nearest.setColor(group, QPalette::Base, QColor(192, 220, 192));
        nearest.setColor(group, QPalette::Text, Qt::black);
    }
    ui->nejblizsi->setPalette(nearest);
    // Display only, yet meant to be read: the definition keeps a dark text although disabled.
    QPalette definition = ui->Memo1->palette();
    definition.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    ui->Memo1->setPalette(definition);
    QPalette czech = ui->cesky->palette();
    czech.setColor(QPalette::Text, Qt::black);
    ui->cesky->setPalette(czech);

    connect(ui->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    const QList<QRadioButton*> documents = {ui->RadioButton1, ui->RadioButton2, ui->RadioButton3,
                                            ui->RadioButton4, ui->RadioButton5, ui->RadioButton6,
                                            ui->RadioButton7};
    for (int bit = 0; bit < documents.size(); ++bit) {
        connect(documents[bit], &QRadioButton::toggled, this, [this, bit](bool checked) {
            if (checked) {
                RadioButtonClick(static_cast<std::uint8_t>(1u << bit));
            }
        });
    }
    ui->anglicky->setFocus();
}

TForm1::~TForm1() = default;

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->anglicky && event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat()) {
            anglickyKeyUp(key->key());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::anglickyKeyUp(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        ui->anglicky->setText(ui->nejblizsi->text());
        ShowTranslation();
    } else {
        ShowNearest();
    }
}

void TForm1::Button2Click() {
    ShowTranslation();
}

void TForm1::Button1Click() {
    ui->anglicky->setText(ui->nejblizsi->text());
}

void TForm1::RadioButtonClick(std::uint8_t mask) {
    dictionary_.FilterByDocument(mask);
    ShowNearest();
}

TLine TForm1::nearestLine() const {
    const std::string text = ui->anglicky->text().toStdString();
    return ParseLine(dictionary_.DocumentLine(dictionary_.NearestIndex(text)));
}

void TForm1::ShowNearest() {
    ui->Memo1->clear();
    ui->Label3->hide();
    ui->cesky->hide();
    ui->Memo1->hide();
    ui->logo->show();
    ui->nejblizsi->setText(fromUtf8(nearestLine().English));
    ui->nejblizsi->setCursorPosition(0);
}

void TForm1::ShowTranslation() {
    const TLine line = nearestLine();
    ui->Memo1->setPlainText(fromUtf8(line.Definition));
    ui->cesky->setText(fromUtf8(line.Czech));
    ui->cesky->setCursorPosition(0);
    ui->logo->hide();
    ui->Label3->show();
    ui->cesky->show();
    ui->Memo1->show();
}
