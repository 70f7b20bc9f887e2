// SPDX-License-Identifier: MIT

#pragma once

#include "options/ApplyOptions.h"
#include "options/SoundTest.h"
#include "platform/widgets/ActivatingDialog.h"

#include <QColor>

#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;
class QLineEdit;
class QSlider;

namespace Ui {
class TForm4;
}

namespace vexlo {

struct ClockState;
class ShapeWidget;
class SoundDevice;

// The options dialog: diameter, colours, face kind, opacity, date position
// and alarm sound. Its edits go to the shared settings and are counted in
// SettingsChangeCount (CountSettingsChange); the clock window applies them.
class TForm4 : public ActivatingDialog {
    Q_OBJECT
public:
    // The colour answered for a preset; nothing when the chooser is cancelled.
    using ColourChooser = std::function<std::optional<QColor>(const QColor& preset)>;
    // The full path of the chosen file, empty when the chooser is cancelled.
    using SoundFileChooser = std::function<QString(const QString& startFolder)>;
    // Shows the picture framing dialog; true when it was closed with OK.
    using PictureFramer = std::function<bool()>;

    explicit TForm4(ClockState& state, QWidget* parent = nullptr);
    ~TForm4() override;

    // The opacity slider, 50..255; where it stands is the state's
    // ChosenOpacity, the clock's opacity while the pointer is away.
    QSlider* trckbr1() const;

    // The system choosers and the program's sound device unless replaced.
    void setColourChooser(ColourChooser chooser) { chooseColour_ = std::move(chooser); }
    void setSoundFileChooser(SoundFileChooser chooser) { chooseSoundFile_ = std::move(chooser); }
    void setPictureFramer(PictureFramer framer) { framePicture_ = std::move(framer); }
    void setSoundDevice(SoundDevice& device) { sound_ = &device; }

    // Puts a diameter into the size box, which keeps it within 120..360.
    void setSizeBox(int size);
    SoundKind soundChoice() const;
    OptionsChoice choice() const;

signals:
    void opacityChanged(int alpha);
    // "Tester": the clock should apply the options while the dialog stays open.
    void applyRequested();

protected:
    void FormActivate() override; // the dialog opened ("Options")

private:
    void connectControls();
    void FormCreate();                      // the program started (the dialog is made once)
    void Couleurclick(ShapeWidget* swatch); // a colour square of "Couleurs" clicked
    void Button1Click();                    // the folder button of "Cadran" pressed (choose a picture)
    void RadioGroup1Click(int item);        // "Dégradé" or "Bmp Jpeg" picked
    void RadioGroup2Click(int item);        // "Aucun son", "Bip haut parleur" or "Fichier .Wav" picked
    void Button2Click();                    // the play button of "Alarme" pressed (hear the sound)
    void Button3Click();                    // the folder button of "Alarme" pressed (choose a WAV file)
    void RadioGroup3Click();                // an "Affichage date" position picked
    void sizeTextEdited();                  // the "Dimension" text typed in or stepped
    void SpinEdit1Change();                 // the "Dimension" changed
    void trckbr1Change(int position);       // the opacity slider moved
    void BttesterClick();                   // "Tester" pressed
    void selectFaceKind(FaceKind kind);
    void showChosenSoundFile();
    ShapeWidget* swatch(int number) const;

    std::unique_ptr<Ui::TForm4> ui;
    ClockState& state_;
    QButtonGroup* radioGroup1_;
    QButtonGroup* radioGroup2_;
    QButtonGroup* radioGroup3_;
    QLineEdit* sizeText_;
    QString shownSizeText_;
    // Set while the program itself changes the face kind, which only the
    // user's own changes count.
    bool selectingFaceKind_ = false;
    ColourChooser chooseColour_;
    SoundFileChooser chooseSoundFile_;
    PictureFramer framePicture_;
    SoundDevice* sound_;
};

} // namespace vexlo
