#pragma once

#include <QWidget>

#include <memory>

class BlendingForm;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class TqrGasMixSheet;

namespace Halvex::Adapters {
class ViewAdapterBase;
}

// What the two blending frames share: their controls' events go to the frame's adapter (an edit
// committed, kind 4; a button clicked, kind 1), "Print" then previews the frame's sheet, and nothing
// reaches the adapter while the frame is being built or torn down. A frame owns its adapter and its
// sheet; it drops the sheet, then the adapter, before its controls go.
class TfraGasMixFrame : public QWidget
{
    Q_OBJECT
public:
    ~TfraGasMixFrame() override;

    // A spin edit committed (Enter, left, mouse released over it) or a combo box changed.
    void selectionChanged(const void* senderP);
    void buttonUseGasClick();
    // Runs the facade's print command, then shows the sheet in the modal print preview.
    void clicked();

    TqrGasMixSheet& getSheet() const { return *m_sheet; }

    // The leftover gas, the same models on both frames.
    QLabel* labelLeftoverPressure = nullptr;
    QDoubleSpinBox* spinLeftoverPressure = nullptr;
    QLabel* labelLeftoverO2 = nullptr;
    QDoubleSpinBox* spinLeftoverO2 = nullptr;
    QLabel* labelLeftoverHe = nullptr;
    QDoubleSpinBox* spinLeftoverHe = nullptr;
    QPushButton* buttonUseGas = nullptr;
    QPushButton* buttonPrint = nullptr;

protected:
    explicit TfraGasMixFrame(QWidget* ownerP);

    // The frame's controls are built; from now on their events reach the adapter.
    void setAdapter(std::unique_ptr<Halvex::Adapters::ViewAdapterBase> adapterP,
                    std::unique_ptr<TqrGasMixSheet> sheetP);
    // The leftover gas's rows; returns their heading.
    QLabel* addLeftover(BlendingForm& formP, int helpContextP);
    // "Use this gas" and "Print" at the bottom, wired to their handlers.
    void addButtons(BlendingForm& formP);
    // Each commits its value to the adapter as the user finishes an edit.
    void watch(QDoubleSpinBox& spinP);
    void watch(QComboBox& comboP);

    bool eventFilter(QObject* watchedP, QEvent* eventP) override;

private:
    // The arrows of a spin edit were clicked: its value is committed when the mouse is released.
    void spinMouseUp(QDoubleSpinBox& spinP);

    std::unique_ptr<TqrGasMixSheet> m_sheet;
    std::unique_ptr<Halvex::Adapters::ViewAdapterBase> m_adapter;
};
