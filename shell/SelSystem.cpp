/*
 * Extends the graphic picker with radio buttons for wallpaper style and font, which write straight
 * into the public fields the caller reads. FormShow chooses between the two graphics by
 * System2Mode, so the caller must set that and both fields before showing.
 */
#include "shell/SelSystem.h"

#include <QFont>
#include <QRadioButton>

#include "controls/ScrollFrame.h"
#include "ui_SelGraphic.h"
#include "ui_SelSystem.h"

namespace {

const TGraphicPickerKind kSelSystemKind = {"Apparence du système", "System", {385, 345}, {164, 84}, {160, 128}, false, true};

// Stores Tag into Field whenever Button becomes checked.
void StoreTag(QRadioButton* button, int32_t& field, int32_t tag)
{
    // The handler keeps a reference to the field, which must outlive the button. Unchecking is
    // ignored, since the other button of the pair stores its own value.
    QObject::connect(button, &QRadioButton::toggled, button, [&field, tag](bool checked) {
        if (checked)
            field = tag;
    });
}

// Checks the button of Value; a value that has none checks nothing.
void CheckByValue(QRadioButton* first, QRadioButton* second, int32_t value)
{
    // For any value but 0 and 1 no handler runs from here, so the field keeps it until the user
    // picks a button.
    if (value == 0)
        first->setChecked(true);
    else if (value == 1)
        second->setChecked(true);
}

}  // namespace

TFormSelSystem::TFormSelSystem(QWidget* owner)
    : TFormSelGraphic(owner, kSelSystemKind), FOptionsUi(std::make_unique<Ui::TFormSelSystemOptions>())
{
    setObjectName(QStringLiteral("FormSelSystem"));
    // The game's gothic font shows in the sans-serif font the editor ships.
    QFont::insertSubstitution(QStringLiteral("TovGoth"), QStringLiteral("Liberation Sans"));
    auto* optionsPanel = new QWidget(this);
    FOptionsUi->setupUi(optionsPanel);
    FUi->PreviewLayout->insertWidget(1, optionsPanel);
    StoreTag(FOptionsUi->RadioButtonA1, WallpaperStyle, 0);
    StoreTag(FOptionsUi->RadioButtonA2, WallpaperStyle, 1);
    StoreTag(FOptionsUi->RadioButtonB1, FontIndex, 0);
    StoreTag(FOptionsUi->RadioButtonB2, FontIndex, 1);
}

TFormSelSystem::~TFormSelSystem() = default;

void TFormSelSystem::FormShow()
{
    // Folder and sheet size are set before the base FormShow runs, so that it works with the right
    // graphic.
    if (System2Mode != 0) {
        FFolder = "System2";
        Sheet.SetSize(80, 112);
        setWindowTitle(QStringLiteral("System 2 Graphic      "));
        for (QWidget* box : {FOptionsUi->GroupBox1, FOptionsUi->GroupBox2, FOptionsUi->GroupBox3})
            box->hide();
        TScrollFrame* frame = FUi->ScrollFrame1;
        // Corrects the outer size by what the client area lacks or exceeds: a client width of 160
        // takes 80 off the frame's width.
        frame->setFixedSize(frame->size() + QSize(80 - frame->ClientWidth(), 112 - frame->ClientHeight()));
    } else {
        FFolder = "System";
        Sheet.SetSize(160, 128);
        CheckByValue(FOptionsUi->RadioButtonA1, FOptionsUi->RadioButtonA2, WallpaperStyle);
        CheckByValue(FOptionsUi->RadioButtonB1, FOptionsUi->RadioButtonB2, FontIndex);
    }
    TFormSelGraphic::FormShow();
}

void TFormSelSystem::PaintPreview(QPainter& canvas) { PaintSheet(canvas, 160, 128, Bounds(0, 0, 160, 128)); }
