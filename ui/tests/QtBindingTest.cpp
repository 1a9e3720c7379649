/*
 * Checks the binding between the toolkit's models and Qt widgets in both directions. A property
 * adapter ties one property of a widget to a model and writes the model's value to the widget when
 * it is built and after each change. For the way back, a test registers the adapter for a widget
 * and an event kind, and relayEvents passes the user's actions to the fixture's dispatch, which
 * counts them and hands them to ViewAdapterBase::handleEvent. Models and widgets are declared
 * before the adapters that refer to them, so they are destroyed after them.
 */
#include "testsupport/ui/CutTexts.h"
#include "toolkit/CommitEvent.h"
#include "toolkit/TBooleanEditAdapter.h"
#include "toolkit/TBooleanModelAdapter.h"
#include "toolkit/TButtonAdapter.h"
#include "toolkit/TModelFacadeBase.h"
#include "toolkit/TModelValueAdapter.h"
#include "toolkit/TNumberPickerModel.h"
#include "toolkit/TSelectionModel.h"
#include "toolkit/TSelectionModelAdapter.h"
#include "toolkit/TSpinnerAdapter.h"
#include "toolkit/TTextModel.h"
#include "toolkit/TTextModelAdapter.h"
#include "toolkit/TValueModel.h"
#include "toolkit/ViewAdapterBase.h"
#include "ui/QtPropertyAccess.h"
#include "ui/widgets/ControlEvents.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Halvex::Adapters;
using namespace Halvex::ModelToolkit;
using Halvex::SwToolkit::FunctorAbs;
using Halvex::SwToolkit::IFunction1;

namespace {

// Stands in for a command and tells how often it was run.
struct CountRuns : FunctorAbs
{
    void operator()() override { ++runs; }
    int runs = 0;
};

// A frame's adapter reduced to its registrations.
class Adapter : public ViewAdapterBase
{
public:
    explicit Adapter(IModelFacade& facadeP) : ViewAdapterBase(facadeP) {}
    void add(const void* controlP, int kindP, IEventHandler& handlerP)
    {
        registerHandler(controlP, kindP, handlerP);
    }
};

// Counts the control events that reach the adapter: a programmatic update must not add any.
class QtBindingTest : public ::testing::Test
{
protected:
    // The lambda looks up m_adapter when an event arrives, not when the relay is set up, so after
    // a reset it passes a null pointer instead of a stale one. The event is counted before it is
    // handled, so refused and dropped events count too.
    EventDispatch dispatch()
    {
        return [this](const void* senderP, int kindP) {
            ++m_events;
            ViewAdapterBase::handleEvent(m_adapter.get(), senderP, kindP);
        };
    }

    // Declared before m_adapter, which is built with a reference to it and has to be destroyed
    // first.
    ModelFacadeBase m_facade;
    std::unique_ptr<Adapter> m_adapter = std::make_unique<Adapter>(m_facade);
    int m_events = 0;
};

} // namespace

TEST_F(QtBindingTest, ComboBoxPickedByTheUser)
{
    SelectionModel system({"Metric", "Imperial"}, 0);
    QComboBox combo;
    TSelectionModelAdapter<QComboBox, SelectionProperty> binding(combo, system);
    m_adapter->add(&combo, EventHandlerMap::EDIT, binding);
    relayEvents(combo, EventHandlerMap::EDIT, dispatch());
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(1), "Imperial");
    EXPECT_EQ(combo.currentIndex(), 0);

    QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(m_events, 1);
    EXPECT_EQ(system.getSelection(), 1);

    // Changes from the model's side: the list is refilled and index 2 selected, while the event
    // count stays at the 1 from the key press.
    system.setSelection(0);
    system.setItems({"A0", "A1", "A2"}, 2);
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_EQ(m_events, 1);
}

TEST_F(QtBindingTest, RadioGroupPutsARefusedClickBack)
{
    struct Refuse2 : IFunction1<bool, int>
    {
        // Refuses index 2 only; -1, used further down to clear the selection, passes.
        bool operator()(int indexP) override { return indexP != 2; }
    } refuse2;
    SelectionModel state({"off", "primary", "secondary"}, 1);
    state.setValidator(&refuse2);
    RadioGroup group;
    TSelectionModelAdapter<RadioGroup, SelectionProperty> binding(group, state);
    // Clicks land only on laid-out buttons.
    group.show();
    m_adapter->add(&group, EventHandlerMap::EDIT, binding);
    relayEvents(group, EventHandlerMap::EDIT, dispatch());
    ASSERT_EQ(group.count(), 3);
    EXPECT_EQ(group.itemText(2), "secondary");
    EXPECT_EQ(group.itemIndex(), 1);

    const auto buttons = group.findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 3);
    // Qt checks the clicked button by itself before the model is asked. When the validator refuses
    // index 2, the model stays at 1 and the adapter has to set the group back to 1, or the widget
    // would show a state the model does not have.
    QTest::mouseClick(buttons[2], Qt::LeftButton);
    EXPECT_EQ(m_events, 1);
    EXPECT_EQ(state.getSelection(), 1);
    EXPECT_EQ(group.itemIndex(), 1);

    // Off the first click's spot: a second click at the same place would count as a double click.
    QTest::mouseClick(buttons[0], Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(state.getSelection(), 0);

    // Index -1 means that no button is checked. Qt does not let the user uncheck the last button
    // of an exclusive group, so the group has to handle this case specially.
    state.setSelection(-1);
    EXPECT_EQ(group.itemIndex(), -1);
    state.setSelection(1);
    EXPECT_EQ(group.itemIndex(), 1);
    EXPECT_EQ(m_events, 2);
}

TEST_F(QtBindingTest, SpinBoxKeepsTheDecimalsOfItsSteps)
{
    TValueModel<double> fraction(0.375);
    // Eight steps from 0 to 1 are 0.125 each, which takes three decimals to show; the adapter
    // derives both the step and the decimals from this.
    TNumberPickerModel<double> eighths(fraction, 0.0, 1.0, 8);
    QDoubleSpinBox spin;
    TSpinnerAdapter<QDoubleSpinBox, SpinProperty> binding(spin, eighths);
    m_adapter->add(&spin, EventHandlerMap::EDIT, binding);
    relayEvents(spin, EventHandlerMap::EDIT, dispatch());
    EXPECT_EQ(spin.decimals(), 3);
    EXPECT_EQ(spin.singleStep(), 0.125);
    EXPECT_EQ(spin.minimum(), 0.0);
    EXPECT_EQ(spin.maximum(), 1.0);
    EXPECT_EQ(spin.value(), 0.375);

    // Selecting everything first makes the typed text replace the old value instead of being added
    // to it.
    spin.selectAll();
    QTest::keyClicks(&spin, "0.6");
    QTest::keyClick(&spin, Qt::Key_Return);
    // 0.6 is 4.8 steps of 0.125. The value is cut to step 4, which is 0.5, not rounded to step 5,
    // which is 0.625, and the result is written back to the box.
    EXPECT_EQ(fraction.getValue(), 0.5);
    EXPECT_EQ(spin.value(), 0.5);

    // The number of events raised by typing is left open here, so only the difference made by the
    // model's change is checked.
    const int events = m_events;
    fraction.setValue(0.875);
    EXPECT_EQ(spin.value(), 0.875);
    EXPECT_EQ(m_events, events);
}

TEST_F(QtBindingTest, SpinBoxOverWholeDegrees)
{
    TValueModel<double> heading(90.0);
    // 360 steps over 360 degrees make a step of 1, so no decimals are shown. Nothing is relayed
    // because only the model's side is checked.
    TNumberPickerModel<double> picker(heading, 0.0, 360.0, 360);
    QDoubleSpinBox spin;
    TSpinnerAdapter<QDoubleSpinBox, SpinProperty> binding(spin, picker);
    EXPECT_EQ(spin.decimals(), 0);
    EXPECT_EQ(spin.singleStep(), 1.0);
    EXPECT_EQ(spin.maximum(), 360.0);
    EXPECT_EQ(spin.value(), 90.0);
}

TEST_F(QtBindingTest, SliderMovedByTheUser)
{
    TValueModel<double> level(2.0);
    TNumberPickerModel<double> picker(level, 0.0, 10.0, 10);
    QSlider slider(Qt::Horizontal);
    TSpinnerAdapter<QSlider, TrackProperty> binding(slider, picker);
    m_adapter->add(&slider, EventHandlerMap::EDIT, binding);
    relayEvents(slider, EventHandlerMap::EDIT, dispatch());
    EXPECT_EQ(slider.minimum(), 0);
    EXPECT_EQ(slider.maximum(), 10);
    EXPECT_EQ(slider.value(), 2);

    // One key press moves the slider by one position, which is one step of the picker: 2.0 becomes
    // 3.0.
    QTest::keyClick(&slider, Qt::Key_Right);
    EXPECT_EQ(m_events, 1);
    EXPECT_EQ(level.getValue(), 3.0);
    EXPECT_EQ(slider.value(), 3);

    level.setValue(7.0);
    EXPECT_EQ(slider.value(), 7);
    EXPECT_EQ(m_events, 1);
}

TEST_F(QtBindingTest, GaugeShowsWholeNumbersAndGreysOut)
{
    TValueModel<double> load(0.0);
    // Three steps of 2.5 up to 7.5, while a progress bar holds whole numbers. Fractions are cut,
    // not rounded: the maximum 7.5 becomes 7 and the value 2.5 becomes 2.
    TNumberPickerModel<double> picker(load, 0.0, 7.5, 3);
    TValueModel<bool> active(false);
    QProgressBar gauge;
    TSpinnerAdapter<QProgressBar, GaugeProperty> binding(gauge, picker);
    TBooleanModelAdapter<QProgressBar, GaugeEnabledProperty> look(gauge, active);
    EXPECT_EQ(gauge.maximum(), 7);
    load.setValue(5.0);
    EXPECT_EQ(gauge.value(), 5);
    load.setValue(2.5);
    EXPECT_EQ(gauge.value(), 2);
    // The model starts as false, so the bar is grey as soon as it is bound. When it turns true,
    // the colour goes back to the application's own highlight, not to a fixed value.
    EXPECT_EQ(gauge.palette().color(QPalette::Highlight), toQColor(0xC0C0C0));
    active.setValue(true);
    EXPECT_EQ(gauge.palette().color(QPalette::Highlight),
              QApplication::palette(&gauge).color(QPalette::Highlight));
}

TEST_F(QtBindingTest, CheckBoxWaitsForTheCommit)
{
    TValueModel<bool> automatic(false);
    QCheckBox box("Show automatically");
    // The click aims at the middle of the widget. Without this the widget keeps a default size,
    // whose middle can lie outside the box and its caption, and the click would have no effect.
    box.adjustSize();
    TBooleanEditAdapter<QCheckBox, CheckedProperty> binding(box, automatic, 0);
    m_adapter->add(&box, EventHandlerMap::EDIT, binding);
    relayEvents(box, EventHandlerMap::EDIT, dispatch());

    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_EQ(m_events, 1);
    EXPECT_TRUE(box.isChecked());
    // An edit adapter holds the user's change back: the box is already checked, but the model
    // follows only with the commit.
    EXPECT_FALSE(automatic.getValue());
    const void* failed = nullptr;
    // Creating the event is what carries out the commit; no further call is needed. The pointer
    // given with it stays null when no control fails.
    CommitEvent commit(CommitData{true, 0, &failed});
    EXPECT_TRUE(automatic.getValue());
    EXPECT_EQ(failed, nullptr);

    automatic.setValue(false);
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(m_events, 1);
}

TEST_F(QtBindingTest, ButtonAndTreeRowEditRunTheirCommands)
{
    CountRuns apply;
    QPushButton button("Apply");
    TButtonAdapter<QPushButton> onButton(button, apply);
    m_adapter->add(&button, EventHandlerMap::COMMAND, onButton);
    relayEvents(button, EventHandlerMap::COMMAND, dispatch());
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(apply.runs, 1);

    QTreeWidget tree;
    auto* row = new QTreeWidgetItem(&tree, QStringList{"30"});
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    QString seen;
    // Copies the cell's text at the moment the command runs, which shows whether the row already
    // held the edited text by then.
    struct ReadRow : FunctorAbs
    {
        ReadRow(QTreeWidgetItem& rowP, QString& seenP) : row(rowP), seen(seenP) {}
        void operator()() override { seen = row.text(0); }
        QTreeWidgetItem& row;
        QString& seen;
    } readRow(*row, seen);
    TButtonAdapter<QTreeWidget> onRow(tree, readRow);
    m_adapter->add(&tree, EventHandlerMap::COMMAND, onRow);
    // The cast makes the call resolve for the item view base class instead of QTreeWidget.
    relayEvents(static_cast<QAbstractItemView&>(tree), EventHandlerMap::COMMAND, dispatch());

    // Setting the text in code is no user edit, so the count stays at the 1 from the button.
    row->setText(0, "35");
    EXPECT_EQ(m_events, 1);
    // Opens a real line edit inside the viewport without any mouse or key input, so that the test
    // can find it and fill it.
    tree.openPersistentEditor(row, 0);
    auto* editor = tree.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("40");
    // Emitting the delegate's signal stands for the user finishing the edit. The view reacts to it
    // by storing the editor's text in the row, and the command has to run after that step.
    emit tree.itemDelegate()->commitData(editor);
    EXPECT_EQ(m_events, 2);
    // The command saw the edited row, not the one before the edit.
    EXPECT_EQ(seen, "40");
}

TEST_F(QtBindingTest, LabelTexts)
{
    TextModel name("<b>Dive 1</b>");
    TextModel hint("");
    TValueModel<bool> warning(true);
    TValueModel<int> colour(0x8080FF);
    QLabel label;
    TTextModelAdapter<QLabel, CaptionProperty> caption(label, name);
    TTextModelAdapter<QLabel, HintProperty> tip(label, hint);
    // Two adapters share the warning model, so one setValue changes both the font and the
    // visibility.
    TBooleanModelAdapter<QLabel, BoldProperty> bold(label, warning);
    TBooleanModelAdapter<QLabel, VisibleProperty> visible(label, warning);
    TModelValueAdapter<QLabel, FontColorProperty, int> font(label, colour);

    EXPECT_EQ(label.text(), "<b>Dive 1</b>");
    // By default QLabel guesses the format and would show this name as bold text. Plain text keeps
    // the tags visible as typed.
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_TRUE(label.toolTip().isEmpty());
    EXPECT_TRUE(label.font().bold());
    // Asks for the widget's own hidden flag, which does not depend on whether a parent is on the
    // screen.
    EXPECT_FALSE(label.isHidden());
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(255, 128, 128));

    hint.setText("CNS 80 %");
    EXPECT_EQ(label.toolTip(), "CNS 80 %");
    hint.setText("");
    EXPECT_TRUE(label.toolTip().isEmpty());
    warning.setValue(false);
    EXPECT_FALSE(label.font().bold());
    EXPECT_TRUE(label.isHidden());
    colour.setValue(0xFFFFFF);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::white));
}

// A label that wraps breaks a value between its number and its unit, never inside the unit; one that does
// not wrap shows the model's text as it is.
TEST_F(QtBindingTest, WrappingLabelKeepsItsUnitWhole)
{
    for (const char* value : {"12 m/min", "39 ft/min", "25 l/min", "0.88 cu ft/min"}) {
        TextModel model(value);
        QWidget window;
        auto* label = new QLabel(&window);
        // Set before the binding is built, so that the first text it writes already goes to a
        // wrapping label.
        label->setWordWrap(true);
        TTextModelAdapter<QLabel, CaptionProperty> caption(*label, model);
        // Takes the part after the last space: "0.88 cu ft/min" gives "ft/min". At that width the
        // value needs three lines, and the label is four lines high.
        const QString unit = QString::fromLatin1(value).section(QLatin1Char(' '), -1);
        // Narrower than the value, as wide as its unit's last word.
        label->setGeometry(0, 0, label->fontMetrics().horizontalAdvance(unit) + 1,
                           4 * label->fontMetrics().height());
        window.resize(200, 100);
        window.show();
        // The texts can be examined for cuts only once the window has been laid out and shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        for (const std::string& fault : CutTexts::find(window)) {
            ADD_FAILURE() << fault;
        }
        // U+2060 is the word joiner, an invisible character that forbids a line break at its
        // place. With the joiners removed, the text has to equal the model's, so nothing else may
        // have been changed.
        EXPECT_EQ(label->text().remove(QChar(0x2060)), value);
    }
    TextModel unit("cu ft/min");
    QLabel label;
    TTextModelAdapter<QLabel, CaptionProperty> caption(label, unit);
    // Compared without removing anything: a label that does not wrap gets no joiners.
    EXPECT_EQ(label.text(), "cu ft/min");
}

TEST_F(QtBindingTest, PanelVisibilityButtonCaptionAndEditColour)
{
    TValueModel<bool> shown(true);
    QWidget panel;
    TBooleanEditAdapter<QWidget, VisibleProperty> visibility(panel, shown, 0);
    EXPECT_FALSE(panel.isHidden());
    shown.setValue(false);
    EXPECT_TRUE(panel.isHidden());

    TextModel text("Add new");
    QPushButton button;
    QLineEdit edit;
    // The same caption property serves a button's text and a line edit's content, here from one
    // shared model.
    TTextModelAdapter<QPushButton, CaptionProperty> buttonCaption(button, text);
    TTextModelAdapter<QLineEdit, CaptionProperty> editText(edit, text);
    TValueModel<bool> enabled(false);
    TBooleanModelAdapter<QPushButton, EnabledProperty> buttonEnabled(button, enabled);
    EXPECT_EQ(button.text(), "Add new");
    EXPECT_EQ(edit.text(), "Add new");
    EXPECT_FALSE(button.isEnabled());

    TValueModel<int> background(0x8080FF);
    QDoubleSpinBox spin;
    TModelValueAdapter<QDoubleSpinBox, ColorProperty, int> colour(spin, background);
    EXPECT_EQ(spin.palette().color(QPalette::Base), QColor(255, 128, 128));
    // Changes the widget behind the adapter's back, then calls its handler directly, without relay
    // or registration. The handler reads the colour back into the model: pure blue is 0xFF0000,
    // since red is the lowest byte.
    QPalette palette = spin.palette();
    palette.setColor(QPalette::Base, QColor(0, 0, 255));
    spin.setPalette(palette);
    colour.handleEvent(EventParam(&spin));
    EXPECT_EQ(background.getValue(), 0xFF0000);
}

TEST_F(QtBindingTest, LineEditLeftByTheUser)
{
    QLineEdit edit;
    CountRuns store;
    TButtonAdapter<QLineEdit> binding(edit, store);
    m_adapter->add(&edit, EventHandlerMap::EDIT, binding);
    relayEvents(edit, EventHandlerMap::EDIT, dispatch());
    edit.setText("programmatic");
    EXPECT_EQ(m_events, 0);
    // The two typed characters raise no event of their own; the Return that ends the edit raises
    // the only one.
    QTest::keyClicks(&edit, "12");
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(m_events, 1);
    EXPECT_EQ(store.runs, 1);
}

TEST_F(QtBindingTest, EventsAfterTheAdapterWentAreDropped)
{
    QPushButton button;
    relayEvents(button, EventHandlerMap::COMMAND, dispatch());
    m_adapter.reset();
    QTest::mouseClick(&button, Qt::LeftButton);
    // The click still reaches dispatch and is counted, but handleEvent gets a null adapter and has
    // to return without calling a handler.
    EXPECT_EQ(m_events, 1);
}

// The result is capped at 6, as for 1/3, whose decimals never end. The sign does not matter, so
// -2.5 needs one, and 1e300, far beyond the range of any integer type, needs none.
TEST(DecimalsTest, FewestDecimalsThatShowTheNumber)
{
    struct Case
    {
        double value;
        int decimals;
    };
    for (const Case& c : {Case{1.0, 0}, Case{360.0, 0}, Case{0.1, 1}, Case{0.125, 3}, Case{0.01, 2},
                          Case{1.0 / 3, 6}, Case{-2.5, 1}, Case{0.0, 0}, Case{1e300, 0}}) {
        EXPECT_EQ(decimalsFor(c.value), c.decimals) << c.value;
    }
}
