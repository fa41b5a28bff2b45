/*
 * Builds a fixed-size window from a table of controls and keeps it in step with a FormModel. A
 * click or a drop-down choice goes to the model, whose rules run, and Sync then writes the model's
 * state back to the widgets that differ from it; typed text goes to the model without a Sync.
 * While Sync runs, syncing_ makes the text and cell handlers ignore the changes it causes. Each ID
 * grid has one open editor that follows the current cell. The controls have to exist and
 * PrepareForm has to have run before the first Sync, and Connect comes last.
 */
#include "ui/MainWindow.h"

#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>

#include "generator/Driver.h"

namespace hw {
namespace {

// std::string holds UTF-8 on the model's side; these two convert at the border to Qt.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// The window's layout: every control with its parent group, caption and bounds
// in the parent's client pixels.
enum class Kind { Group, Label, Edit, Check, Radio, DropDown, Button, Grid };

// The name is the key that ties a widget to the model: it has to be spelt as in FormModel's name
// lists, or the lookups in Sync and Connect throw.
struct ControlLayout {
    Kind kind;
    const char* name;
    const char* parent;  // nullptr: the window
    const char* caption;
    QRect bounds;
};

// Literature for the two age-of-air formulations.
#define HW_MAA1_REFERENCE "Sandberg M. (1981) Build. Environ. 16(2):123-135"
// As macros, the references can join the caption literals beside them in the table.
#define HW_MAA2_REFERENCE "Li X. et al. (2003) Build. Environ. 38(11):1263-1269"

// A group has to stand before its children, because BuildControls looks the parent up among the
// widgets already made. The order of the entries is also the order in which Tab visits the
// controls. Radio buttons exclude each other when they share a parent, so the buttons of one
// choice must sit in one group box with no other choice in it.
const ControlLayout kControls[] = {
    {Kind::Group, "GroupBox1", nullptr, "输出文件名设置", {8, 8, 329, 71}},
    {Kind::Label, "Label1", "GroupBox1", "UDF文件输出名(部分功能需自行编程):", {8, 24, 186, 16}},
    {Kind::Edit, "Edit_Output_File_Name", "GroupBox1", nullptr, {196, 22, 104, 20}},
    {Kind::Label, "Label2", "GroupBox1", ".c", {304, 24, 18, 16}},
    {Kind::Label, "Label11", "GroupBox1", "测试环境Win 10 + Microsoft Visual Studio 2017", {8, 48, 312, 16}},

    {Kind::Group, "GroupBox2", nullptr, "DEFINE_INIT(初始化)函数 (含框架, hook执行, 需加程序)", {8, 85, 329, 59}},
    {Kind::Check, "CB_Init", "GroupBox2", "初始化", {10, 28, 100, 17}},
    {Kind::Label, "Label3", "GroupBox2", "函数名:", {120, 29, 48, 16}},
    {Kind::Edit, "Edit_Init", "GroupBox2", nullptr, {170, 26, 150, 20}},

    {Kind::Group, "GroupBox3", nullptr, "DEFINE_PROFILE边界函数 (含程序框架, 可自行补充功能)", {8, 150, 329, 107}},
    {Kind::Check, "CB_Boundary_Profile", "GroupBox3", "边界函数", {10, 24, 100, 17}},
    {Kind::Label, "Label9", "GroupBox3", "函数名:", {120, 25, 48, 16}},
    {Kind::Edit, "Edit_Boundary_Profile", "GroupBox3", nullptr, {170, 22, 150, 20}},
    {Kind::Check, "CB_BP_Define_Value", "GroupBox3", "遍历面赋值", {10, 52, 98, 17}},
    {Kind::Check, "CB_BP_Face_Position", "GroupBox3", "需面心坐标", {114, 52, 98, 17}},
    {Kind::Check, "CB_BP_Weighted", "GroupBox3", "求面加权值", {218, 52, 98, 17}},
    {Kind::Check, "CB_BP_Define_ID", "GroupBox3", "或加载ID:", {10, 80, 78, 17}},
    {Kind::Edit, "Edit_BP_Source", "GroupBox3", nullptr, {90, 78, 50, 20}},
    {Kind::Label, "Label21", "GroupBox3", "的", {146, 80, 14, 16}},
    {Kind::DropDown, "CB_BP_Type_Source", "GroupBox3", nullptr, {162, 78, 158, 20}},

    {Kind::Group, "GroupBox4", nullptr, "DEFINE_ADJUST函数 (含框架, hook执行, 需加程序)", {8, 263, 329, 109}},
    {Kind::Check, "CB_Adjust", "GroupBox4", "变量调整", {10, 24, 100, 17}},
    {Kind::Label, "Label10", "GroupBox4", "函数名:", {120, 25, 48, 16}},
    {Kind::Edit, "Edit_Adjust", "GroupBox4", nullptr, {170, 22, 150, 20}},
    {Kind::Label, "Label17", "GroupBox4", "需把 ID:", {10, 54, 64, 16}},
    {Kind::Edit, "Edit_Adjust_Source", "GroupBox4", nullptr, {76, 52, 64, 20}},
    {Kind::Label, "Label18", "GroupBox4", "的", {146, 54, 14, 16}},
    {Kind::DropDown, "CB_Adjust_Type_Source", "GroupBox4", nullptr, {162, 52, 158, 20}},
    {Kind::Label, "Label19", "GroupBox4", "加载至ID:", {10, 82, 64, 16}},
    {Kind::Edit, "Edit_Adjust_Target", "GroupBox4", nullptr, {76, 80, 64, 20}},
    {Kind::Label, "Label12", "GroupBox4", "的", {146, 82, 14, 16}},
    {Kind::DropDown, "CB_Adjust_Type_Target", "GroupBox4", nullptr, {162, 80, 158, 20}},

    {Kind::Group, "GroupBox5", nullptr, "DEFINE_ON_DEMAND函数 (含框架, 按需执行, 需加程序)", {8, 378, 329, 59}},
    {Kind::Check, "CB_Demand", "GroupBox5", "单次执行", {10, 28, 100, 17}},
    {Kind::Label, "Label8", "GroupBox5", "函数名:", {120, 29, 48, 16}},
    {Kind::Edit, "Edit_Demand", "GroupBox5", nullptr, {170, 26, 150, 20}},

    {Kind::Group, "GroupBox6", nullptr, "DEFINE_EXECUTE_AT_END函数 (含框架, hook执行, 需加程序)", {8, 443, 329, 59}},
    {Kind::Check, "CB_Execute_at_End", "GroupBox6", "每步长后", {10, 28, 100, 17}},
    {Kind::Label, "Label7", "GroupBox6", "函数名:", {120, 29, 48, 16}},
    {Kind::Edit, "Edit_Execute_at_End", "GroupBox6", nullptr, {170, 26, 150, 20}},

    {Kind::Group, "GroupBox7", nullptr, "DEFINE_EXECUTE_AT_EXIT函数 (含框架, hook执行, 需加程序)", {8, 508, 329, 59}},
    {Kind::Check, "CB_Execute_at_Exit", "GroupBox7", "计算结束后", {10, 28, 100, 17}},
    {Kind::Label, "Label16", "GroupBox7", "函数名:", {120, 29, 48, 16}},
    {Kind::Edit, "Edit_Execute_at_Exit", "GroupBox7", nullptr, {170, 26, 150, 20}},

    {Kind::Group, "GroupBox8", nullptr, "DEFINE_DELTAT(变步长)函数 (含框架, hook执行, 需加程序)", {8, 573, 329, 59}},
    {Kind::Check, "CB_Deltat", "GroupBox8", "变步长", {10, 28, 100, 17}},
    {Kind::Label, "Label6", "GroupBox8", "函数名:", {120, 29, 48, 16}},
    {Kind::Edit, "Edit_Deltat", "GroupBox8", nullptr, {170, 26, 150, 20}},

    {Kind::Group, "GroupBox9", nullptr, "模型维度", {343, 8, 81, 136}},
    {Kind::Radio, "RB_2D", "GroupBox9", "二维", {10, 28, 66, 17}},
    {Kind::Radio, "RB_3D", "GroupBox9", "三维", {10, 62, 66, 17}},
    {Kind::Radio, "RB_2D_3D", "GroupBox9", "二/三维", {10, 96, 66, 17}},

    {Kind::Group, "GroupBox10", nullptr, "计算模式", {430, 8, 88, 136}},
    {Kind::Radio, "RB_Steady", "GroupBox10", "稳态", {10, 28, 74, 17}},
    {Kind::Radio, "RB_Unsteady", "GroupBox10", "非稳态", {10, 62, 74, 17}},
    {Kind::Radio, "RB_Steady_Unsteady", "GroupBox10", "稳/非稳态", {10, 96, 74, 17}},

    {Kind::Group, "GroupBox11", nullptr, "CPU核数", {524, 8, 79, 136}},
    {Kind::Radio, "RB_CPU_Single", "GroupBox11", "单核", {10, 28, 65, 17}},
    {Kind::Radio, "RB_CPU_Multi", "GroupBox11", "多核", {10, 62, 65, 17}},
    {Kind::Radio, "RB_CPU_S_M", "GroupBox11", "单/多核", {10, 96, 65, 17}},

    {Kind::Group, "GroupBox12", nullptr, "计算方程", {609, 8, 88, 136}},
    {Kind::Check, "CB_Energy", "GroupBox12", "能量守恒", {10, 28, 74, 17}},
    {Kind::Check, "CB_Mass", "GroupBox12", "质量守恒", {10, 62, 74, 17}},
    {Kind::Check, "CB_Speice", "GroupBox12", "组分输运", {10, 96, 74, 17}},

    {Kind::Group, "GroupBox13", nullptr, "附加参数", {703, 8, 82, 136}},
    {Kind::Check, "CB_Basic", "GroupBox13", "基本参数", {10, 28, 70, 17}},
    {Kind::Check, "CB_Assess", "GroupBox13", "评价指标", {10, 62, 70, 17}},
    {Kind::Check, "CB_Time", "GroupBox13", "时刻记录", {10, 96, 70, 17}},

    {Kind::Group, "GroupBox14", nullptr, "程序功能", {791, 8, 99, 136}},
    {Kind::Button, "Btn_Init", "GroupBox14", "初始化", {10, 22, 79, 24}},
    {Kind::Button, "Btn_Import", "GroupBox14", "导入", {10, 50, 79, 24}},
    {Kind::Button, "Btn_Generate", "GroupBox14", "生成UDF", {10, 78, 79, 24}},
    {Kind::Button, "Btn_Exit", "GroupBox14", "退出", {10, 106, 79, 24}},

    {Kind::Group, "GroupBox15", nullptr, "计算PMV - PPD", {343, 150, 224, 107}},
    {Kind::Check, "CB_Coordinate", "GroupBox15", "输出", {10, 30, 56, 17}},
    {Kind::DropDown, "CB_Coordinate_Type_Source", "GroupBox15", nullptr, {70, 28, 144, 20}},
    {Kind::Label, "Label20", "GroupBox15", "地址为:", {10, 70, 46, 16}},
    {Kind::Radio, "RB_Coordinate_Zone_All", "GroupBox15", "整体", {58, 69, 52, 17}},
    {Kind::Radio, "RB_Coordinate_Select", "GroupBox15", "ID:", {112, 69, 42, 17}},
    {Kind::Edit, "Edit_Coordinate_Source", "GroupBox15", nullptr, {156, 67, 58, 20}},

    {Kind::Group, "GroupBox16", nullptr, "PMV - PPD计算参数(基于ISO 7730 / ASHRAE 55-2013)", {573, 150, 317, 107}},
    {Kind::Label, "Label22", "GroupBox16", "服装热阻", {10, 26, 56, 16}},
    {Kind::Edit, "Edit_Thermal_CLO", "GroupBox16", nullptr, {68, 24, 54, 20}},
    {Kind::Label, "Label23", "GroupBox16", "clo", {126, 26, 28, 16}},
    {Kind::Label, "Label24", "GroupBox16", "平均辐射温度", {160, 26, 76, 16}},
    {Kind::Edit, "Edit_Thermal_MRT", "GroupBox16", nullptr, {238, 24, 50, 20}},
    {Kind::Label, "Label25", "GroupBox16", "C", {292, 26, 20, 16}},
    {Kind::Label, "Label26", "GroupBox16", "代谢率", {10, 54, 56, 16}},
    {Kind::Edit, "Edit_Thermal_MET", "GroupBox16", nullptr, {68, 52, 54, 20}},
    {Kind::Label, "Label27", "GroupBox16", "met", {126, 54, 28, 16}},
    {Kind::Label, "Label28", "GroupBox16", "空气相对湿度", {160, 54, 76, 16}},
    {Kind::Edit, "Edit_Thermal_RH", "GroupBox16", nullptr, {238, 52, 50, 20}},
    {Kind::Label, "Label29", "GroupBox16", "%", {292, 54, 20, 16}},
    {Kind::Label, "Label30", "GroupBox16", "对外做功", {10, 82, 56, 16}},
    {Kind::Edit, "Edit_Thermal_WME", "GroupBox16", nullptr, {68, 80, 54, 20}},
    {Kind::Label, "Label31", "GroupBox16", "met", {126, 82, 28, 16}},
    {Kind::Label, "Label32", "GroupBox16", "水蒸气分压力", {160, 82, 76, 16}},
    {Kind::Edit, "Edit_Thermal_WVP", "GroupBox16", nullptr, {238, 80, 50, 20}},
    {Kind::Label, "Label33", "GroupBox16", "Pa", {292, 82, 20, 16}},

    {Kind::Group, "GroupBox17", nullptr, "空气龄相关设置 (在Flunet里开UDS, 设置扩散项(material), 源项(zone), 边界的uds项)", {343, 263, 546, 109}},
    {Kind::Check, "CB_MAA", "GroupBox17", "计算空气龄", {10, 24, 96, 17}},
    {Kind::Radio, "RB_MAA_1", "GroupBox17", "算法1: " HW_MAA1_REFERENCE, {110, 24, 426, 17}},
    {Kind::Radio, "RB_MAA_2", "GroupBox17", "算法2: " HW_MAA2_REFERENCE, {110, 50, 426, 17}},
    {Kind::Label, "Label4", "GroupBox17", "扩散项函数名:", {10, 82, 80, 16}},
    {Kind::Edit, "Edit_MAA_Diffusivity", "GroupBox17", nullptr, {92, 80, 180, 20}},
    {Kind::Label, "Label5", "GroupBox17", "源项函数名:", {288, 82, 66, 16}},
    {Kind::Edit, "Edit_MAA_Source", "GroupBox17", nullptr, {356, 80, 180, 20}},

    {Kind::Group, "GroupBox18", nullptr, "输出边界面(boundary)变量", {343, 378, 178, 254}},
    {Kind::Check, "CB_VL_BC", "GroupBox18", "逐时/按需输出至下列文件", {8, 22, 162, 17}},
    {Kind::Edit, "Edit_Output_BC", "GroupBox18", nullptr, {8, 44, 132, 20}},
    {Kind::Label, "Label13", "GroupBox18", ".xls", {144, 46, 26, 16}},
    {Kind::Grid, "VL_BC", "GroupBox18", nullptr, {16, 70, 146, 129}},
    {Kind::Button, "Btn_VL_BC_Add", "GroupBox18", "添加行", {16, 206, 70, 24}},
    {Kind::Button, "Btn_VL_BC_Del", "GroupBox18", "删除行", {92, 206, 70, 24}},

    {Kind::Group, "GroupBox19", nullptr, "输出内部面(interior)变量", {528, 378, 178, 254}},
    {Kind::Check, "CB_VL_Interior", "GroupBox19", "逐时/按需输出至下列文件", {8, 22, 162, 17}},
    {Kind::Edit, "Edit_Output_Interior", "GroupBox19", nullptr, {8, 44, 132, 20}},
    {Kind::Label, "Label14", "GroupBox19", ".xls", {144, 46, 26, 16}},
    {Kind::Grid, "VL_Interior", "GroupBox19", nullptr, {16, 70, 146, 129}},
    {Kind::Button, "Btn_VL_Interior_Add", "GroupBox19", "添加行", {16, 206, 70, 24}},
    {Kind::Button, "Btn_VL_Interior_Del", "GroupBox19", "删除行", {92, 206, 70, 24}},

    {Kind::Group, "GroupBox20", nullptr, "输出体(zone)变量", {712, 378, 178, 254}},
    {Kind::Check, "CB_VL_Zone", "GroupBox20", "逐时/按需输出至下列文件", {8, 22, 162, 17}},
    {Kind::Edit, "Edit_Output_Zone", "GroupBox20", nullptr, {8, 44, 132, 20}},
    {Kind::Label, "Label15", "GroupBox20", ".xls", {144, 46, 26, 16}},
    {Kind::Grid, "VL_Zone", "GroupBox20", nullptr, {16, 70, 146, 129}},
    {Kind::Button, "Btn_VL_Zone_Add", "GroupBox20", "添加行", {16, 206, 70, 24}},
    {Kind::Button, "Btn_VL_Zone_Del", "GroupBox20", "删除行", {92, 206, 70, 24}},
};

const char* const kWindowCaption = "Fluent Hookwright, v1.0, Compiled: 20190107";
const char* const kIdColumnTitle = "Fluent ID";
const char* const kCategoryColumnTitle = "输出类别";

// Numbers-only edits take the digits 0 to 9 from the keyboard and nothing else
// typed; shortcuts (paste among them) pass, so pasted text is not filtered.
class DigitsOnlyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true swallows the event, so the edit box does not see it. One filter object serves
    // all the numbers-only boxes, as it keeps no state.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const auto mods = key->modifiers();
            // AltGr arrives as Ctrl+Alt on Windows. Excluding Alt here keeps a character typed
            // with AltGr from passing as a shortcut.
            const bool shortcut = (mods & (Qt::ControlModifier | Qt::MetaModifier)) && !(mods & Qt::AltModifier);
            if (!shortcut && Rejects(key->text())) return true;
        } else if (event->type() == QEvent::InputMethod) {
            // Text from an input method does not come as key presses. The whole commit is dropped
            // if one character fails, so "12a" enters nothing; an event with only uncommitted text
            // has an empty commit string and passes.
            if (Rejects(static_cast<QInputMethodEvent*>(event)->commitString())) return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Backspace, Enter and other control characters are not printable and pass, as does empty
    // text. A full-width digit is printable and lies above '9', so it is rejected.
    static bool Rejects(const QString& text) {
        for (QChar c : text)
            if (c.isPrint() && (c < QLatin1Char('0') || c > QLatin1Char('9'))) return true;
        return false;
    }
};

// The cells of an ID grid and the editor of its current cell: a line edit, or
// an editable drop-down of the pick list in a category cell whose row has one.
// Every keystroke reaches the grid at once, so the settings never lag behind
// the screen.
class IdGridDelegate : public QStyledItemDelegate {
public:
    // Keeps a reference to the model, which therefore has to outlive the delegate; the window's
    // destructor sees to that. gridKey is called with Key_Insert or Key_Delete.
    IdGridDelegate(const FormModel& model, IdGrid grid, std::function<void(int)> gridKey, QObject* parent)
        : QStyledItemDelegate(parent), model_(model), grid_(grid), gridKey_(std::move(gridKey)) {}

    // Asked anew each time instead of being stored, because a row's flag can change while the grid
    // is shown.
    bool HasDropDown(const QModelIndex& index) const {
        return index.column() == 1 && model_.HasPickList(grid_, index.row());
    }

    // Insert appends a row, Ctrl+Delete deletes the current one.
    bool GridKey(const QKeyEvent& key) const {
        // The modifiers have to match exactly, so Shift+Insert and Ctrl+Insert still reach the
        // editor as paste and copy, and a plain Delete still deletes a character.
        const bool append = key.key() == Qt::Key_Insert && key.modifiers() == Qt::NoModifier;
        const bool remove = key.key() == Qt::Key_Delete && key.modifiers() == Qt::ControlModifier;
        if (append || remove) gridKey_(append ? Qt::Key_Insert : Qt::Key_Delete);
        return append || remove;
    }

    // A cell with a pick list is drawn as its drop-down editor looks, so the
    // list is seen without opening the cell.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!HasDropDown(index)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // An option without a widget falls back to the application's style.
        QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        QStyleOptionComboBox combo;
        combo.QStyleOption::operator=(option);
        combo.rect = option.rect;
        // Only the enabled bit is kept: selection, focus and hover would otherwise change the look
        // of the drop-down frame.
        combo.state = option.state & QStyle::State_Enabled;
        combo.editable = true;
        combo.frame = false;
        combo.subControls = QStyle::SC_All;
        style->drawComplexControl(QStyle::CC_ComboBox, &combo, painter, option.widget);
        // The text is painted by the base class inside the drop-down's edit field, so it does not
        // run under the arrow.
        QStyleOptionViewItem text = option;
        text.rect = style->subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxEditField, option.widget);
        QStyledItemDelegate::paint(painter, text, index);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        // createEditor is const, but emitting commitData is not, hence the cast.
        auto* self = const_cast<IdGridDelegate*>(this);
        if (HasDropDown(index)) {
            auto* combo = new QComboBox(parent);
            combo->setEditable(true);
            combo->setFrame(false);
            combo->setAutoFillBackground(true);
            // Without this, pressing Enter on a free text would add it to the drop-down's entries.
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setMaxVisibleItems(16);
            for (const auto& entry : FormModel::PickListEntries(grid_)) combo->addItem(Q(entry));
            // The column is 65 pixels wide, too narrow for long entries. The opened list is
            // widened to its longest entry plus 24 pixels.
            combo->view()->setMinimumWidth(combo->view()->sizeHintForColumn(0) + 24);
            // Connected after the entries are in. Adding the first entry to an empty combo box
            // selects it, and with the signal connected that would write it into the cell.
            QObject::connect(combo, &QComboBox::currentTextChanged, self, [self, combo] { emit self->commitData(combo); });
            return combo;
        }
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        // Opaque, so the cell's own painting does not show through the editor.
        edit->setAutoFillBackground(true);
        // textEdited reports the user's changes only, so setEditorData can set the text without a
        // commit coming back.
        QObject::connect(edit, &QLineEdit::textEdited, self, [self, edit] { emit self->commitData(edit); });
        return edit;
    }

    // Runs again after each keystroke, as the commit changes the cell and the view then refreshes
    // the open editor. Equal text is left alone, because setting it again would move the cursor
    // while the user types.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            if (combo->currentText() != text) {
                // setEditText emits currentTextChanged, which would commit the text straight back
                // to the cell.
                const QSignalBlocker block(combo);
                // Detaches the box from its entries, since the cell may hold a text that is not in
                // the list. It also empties the edit field, so the text has to be set after it.
                combo->setCurrentIndex(-1);
                combo->setEditText(text);
            }
        } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            if (edit->text() != text) edit->setText(text);
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        QString text;
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            text = combo->currentText();
        else if (auto* edit = qobject_cast<QLineEdit*>(editor))
            text = edit->text();
        // An unchanged text is not written, so closing an editor without an edit raises no
        // itemChanged.
        if (model->data(index, Qt::EditRole).toString() != text) model->setData(index, text, Qt::EditRole);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        // Looked at before the editor gets the key; a line edit would take Ctrl+Delete as an
        // editing command of its own.
        if (event->type() == QEvent::KeyPress && GridKey(*static_cast<QKeyEvent*>(event))) return true;
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    const FormModel& model_;
    IdGrid grid_;
    std::function<void(int)> gridKey_;
};

// An ID grid, always editing its current cell: one editor follows the current
// cell and the delegate paints the others, so that a grid of thousands of rows
// holds no widget per row and enabling or relaying it stays cheap.
class IdGridView : public QTableWidget {
public:
    IdGridView(IdGridDelegate* delegate, QWidget* parent) : QTableWidget(0, 2, parent), delegate_(delegate) {
        // setItemDelegate does not take ownership. As a child of the grid, the delegate is deleted
        // together with it.
        delegate->setParent(this);
        setItemDelegate(delegate);
    }

    // Puts the editor on the current cell, or opens it afresh when the cell's
    // row gained or lost its pick list; closes the editor of any other cell.
    void FollowCurrent() { Follow(currentIndex()); }

    // Editors are children of the viewport, so this covers the line edit inside a drop-down editor
    // too. It is false when the grid itself has the focus.
    bool EditorHasFocus() const {
        QWidget* focus = QApplication::focusWidget();
        return focus && viewport()->isAncestorOf(focus);
    }
    // Before an editor that has the keyboard is closed, or rows go away under
    // it: hiding it would hand the focus on as a Tab key, which moves the
    // current cell.
    void ParkFocus() {
        if (EditorHasFocus()) setFocus(Qt::OtherFocusReason);
    }
    // The counterpart of ParkFocus. The editor may be a new one by now, so it is looked up again
    // through the current cell.
    void ReturnFocus() {
        if (QWidget* editor = indexWidget(currentIndex()); editor && !EditorHasFocus())
            editor->setFocus(Qt::OtherFocusReason);
    }

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        Follow(current);
        // With the editor open, this gives it the keyboard when the view is shown.
        QTableWidget::currentChanged(current, previous);
    }

    // The grid is always editing: focus that comes to it from another control
    // goes on to the editor, and so does typing that reaches the grid itself.
    void focusInEvent(QFocusEvent* event) override {
        QTableWidget::focusInEvent(event);
        const Qt::FocusReason reason = event->reason();
        // Focus set with OtherFocusReason has to stay on the grid. ParkFocus uses it just before
        // an editor closes, and passing it on would put the keyboard back into that editor.
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason)
            return;
        if (QWidget* editor = indexWidget(currentIndex())) editor->setFocus(reason);
    }

    void keyPressEvent(QKeyEvent* event) override {
        // Needed beside the delegate's filter, which sees only the keys that go to an editor.
        if (delegate_->GridKey(*event)) return;
        QWidget* editor = indexWidget(currentIndex());
        // Printable text without Ctrl, Alt or Meta counts as typing. Arrow keys have no text and
        // go on to the table, which moves the current cell.
        const bool typed = !event->text().isEmpty() && event->text().at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (editor && typed) {
            editor->setFocus(Qt::OtherFocusReason);
            QWidget* target = QApplication::focusWidget();
            // The character that brought the focus here is sent on, or it would be lost. The check
            // makes sure that the focus really landed in the editor; the event must not come back
            // to the grid.
            if (target && (target == editor || editor->isAncestorOf(target))) QCoreApplication::sendEvent(target, event);
            return;
        }
        QTableWidget::keyPressEvent(event);
    }

private:
    void Follow(const QModelIndex& current) {
        // Two reasons to close: the current cell is another one, or it is the same cell but its
        // row has gained or lost a pick list and needs the other kind of editor.
        if (editing_.isValid() && (editing_ != current || Stale(current))) Close();
        // Calling this again for a cell that is already open does nothing, so SyncGrid can do so
        // after each change without disturbing the user's typing.
        if (!current.isValid() || QAbstractItemView::isPersistentEditorOpen(current)) return;
        QAbstractItemView::openPersistentEditor(current);
        editing_ = current;
        // A fresh editor shows its text from the start, unselected.
        QWidget* editor = indexWidget(current);
        auto* combo = qobject_cast<QComboBox*>(editor);
        if (auto* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(editor)) edit->home(false);
    }

    // True when the open editor is a drop-down and the cell should have a line edit, or the other
    // way round. Without an editor nothing is stale.
    bool Stale(const QModelIndex& current) const {
        QWidget* editor = indexWidget(current);
        return editor && (qobject_cast<QComboBox*>(editor) != nullptr) != delegate_->HasDropDown(current);
    }

    // The order counts: the text is committed while the editor still exists, then the focus is
    // moved to the grid, then the editor is closed. If the row has been removed, the index is
    // invalid, no widget is found and only the index is cleared.
    void Close() {
        if (QWidget* editor = indexWidget(editing_)) {
            commitData(editor);
            ParkFocus();
            QAbstractItemView::closePersistentEditor(editing_);
        }
        editing_ = QPersistentModelIndex();
    }

    IdGridDelegate* delegate_;
    // A persistent index moves along with its cell when rows change and becomes invalid when its
    // row is removed, so it does not come to name another cell.
    QPersistentModelIndex editing_;
};

// Meant for the three grid names: whatever contains neither word counts as VL_BC.
IdGrid GridOfName(std::string_view name) {
    if (name.find("Interior") != std::string_view::npos) return IdGrid::VL_Interior;
    if (name.find("Zone") != std::string_view::npos) return IdGrid::VL_Zone;
    return IdGrid::VL_BC;
}

}  // namespace

// exec blocks until the box is closed, so the caller goes on only after the user has answered.
// Events are still handled meanwhile, which is why Btn_GenerateClick guards against a second
// start.
void MessageBoxNotifier::Failure(const std::string& text) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Confirm"), Q(text), QMessageBox::Ok, nullptr,
                    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint);
    box.exec();
}

// Blocks like Failure, but shows no icon.
void MessageBoxNotifier::Finished(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Confirm"), Q(text), QMessageBox::Ok, nullptr,
                    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint);
    box.exec();
}

// Qt takes each character from the first listed family that has it, so the later ones fill in the
// Chinese text where the first lacks it. The size is in pixels because the layout's bounds are in
// pixels too.
QFont MainWindow::WindowFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Microsoft YaHei"), QStringLiteral("SimSun"),
                      QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Source Han Sans SC"),
                      QStringLiteral("WenQuanYi Micro Hei")});
    font.setPixelSize(11);
    return font;
}

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QString::fromUtf8(kWindowCaption));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(WindowFont());
    // The groups end at 890 across (712 + 178) and 632 down (378 + 254); 8 pixels of margin give
    // 898 by 640.
    setFixedSize(898, 640);
    BuildControls();
    // FormCreate
    model_.PrepareForm();
    // Fills the widgets from the prepared model before any handler is connected.
    Sync();
    Connect();
}

// Members are destroyed before the QWidget base deletes its children, so model_ would be gone
// while the delegates still refer to it. Deleting the direct children is enough, as each group box
// deletes its own.
MainWindow::~MainWindow() {
    // The controls go first, while the model their handlers use still exists.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Centred at the first show only; a window that is hidden and shown again stays where the user
    // put it.
    if (centred_) return;
    centred_ = true;
    if (QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        // Uses the frame, title bar included, and the part of the screen that a task bar leaves
        // free.
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void MainWindow::BuildControls() {
    auto* digitsOnly = new DigitsOnlyFilter(this);
    for (const ControlLayout& c : kControls) {
        // at throws if the parent has not been built yet, which shows a wrong order in the table
        // at once.
        QWidget* parent = c.parent ? controls_.at(c.parent) : this;
        const QString caption = c.caption ? QString::fromUtf8(c.caption) : QString();
        QWidget* w = nullptr;
        switch (c.kind) {
            case Kind::Group: w = new QGroupBox(caption, parent); break;
            case Kind::Label: w = new QLabel(caption, parent); break;
            case Kind::Check: w = new QCheckBox(caption, parent); break;
            case Kind::Radio: w = new QRadioButton(caption, parent); break;
            case Kind::Button: w = new QPushButton(caption, parent); break;
            case Kind::DropDown: {
                auto* combo = new QComboBox(parent);
                combo->setEditable(false);
                combo->setMaxVisibleItems(18);
                w = combo;
                break;
            }
            case Kind::Edit: {
                auto* edit = new QLineEdit(parent);
                if (FormModel::IsNumbersOnly(c.name)) {
                    edit->installEventFilter(digitsOnly);
                    // Only a hint to on-screen keyboards and input methods; the event filter does
                    // the actual rejecting.
                    edit->setInputMethodHints(Qt::ImhDigitsOnly);
                }
                w = edit;
                break;
            }
            case Kind::Grid: {
                const IdGrid g = GridOfName(c.name);
                auto* delegate = new IdGridDelegate(
                    model_, g,
                    [this, g](int key) {
                        // Later, so that the editor that saw the key is not destroyed under it.
                        QTimer::singleShot(0, this, [this, g, key] {
                            // The grid may have been disabled between the key press and this call;
                            // the key then has no effect.
                            if (!Grid(g)->isEnabled()) return;
                            if (key == Qt::Key_Insert)
                                model_.AppendRowByKey(g);
                            else
                                model_.DeleteCurrentRowByKey(g);
                            Sync();
                        });
                    },
                    nullptr);
                auto* grid = new IdGridView(delegate, parent);
                grid->setHorizontalHeaderLabels({QString::fromUtf8(kIdColumnTitle),
                                                 QString::fromUtf8(kCategoryColumnTitle)});
                grid->verticalHeader()->hide();
                grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
                grid->horizontalHeader()->setHighlightSections(false);
                grid->horizontalHeader()->setFixedHeight(18);
                grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
                grid->verticalHeader()->setMinimumSectionSize(18);
                grid->verticalHeader()->setDefaultSectionSize(18);
                // Two columns of 65 pixels leave 16 of the grid's 146 for its frame and the
                // vertical scroll bar. In height, the 18-pixel header and six rows of 18 take 126
                // of the 129 pixels.
                grid->setColumnWidth(0, 65);
                grid->setColumnWidth(1, 65);
                grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                grid->setShowGrid(true);
                grid->setSelectionMode(QAbstractItemView::SingleSelection);
                grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
                grid->setTabKeyNavigation(true);
                w = grid;
                break;
            }
        }
        w->setObjectName(QString::fromUtf8(c.name));
        // Relative to the parent, as in the table: a control at {10, 28} in a group at {8, 85}
        // sits at {18, 113} in the window.
        w->setGeometry(c.bounds);
        controls_[c.name] = w;
    }
    // The captions cite the two formulations and the tooltips give their formulas. The escapes are
    // the Greek letters gamma, rho and mu and a middle dot.
    controls_.at("RB_MAA_1")->setToolTip(QStringLiteral("\u0393 = \u03C1 \u00B7 2.88e-05 + \u03BC_eff / 0.7"));
    controls_.at("RB_MAA_2")->setToolTip(QStringLiteral("\u0393 = \u03BC_eff / 1.0"));
}

// The cast is valid because the entries with these three names are of Kind::Grid.
QTableWidget* MainWindow::Grid(IdGrid g) const {
    return static_cast<QTableWidget*>(controls_.at(FormModel::GridName(g)));
}

// Boxes, radio buttons and drop-downs use clicked and activated, which only the user sets off, so
// Sync can change these widgets without coming back here. textChanged, itemChanged and
// currentCellChanged also fire for changes made by the program, and their handlers check syncing_.
void MainWindow::Connect() {
    for (const auto& name : FormModel::FlagNames()) {
        auto* box = static_cast<QCheckBox*>(controls_.at(name));
        connect(box, &QCheckBox::clicked, this, [this, name](bool checked) {
            model_.SetFlag(name, checked);
            // A full Sync, because the rule may have changed other boxes and the enabled state of
            // controls anywhere on the form.
            Sync();
        });
    }
    for (const auto& name : FormModel::RadioNames()) {
        auto* radio = static_cast<QRadioButton*>(controls_.at(name));
        connect(radio, &QRadioButton::clicked, this, [this, name](bool checked) {
            // Clicking the chosen button again still reports checked; Choose then returns without
            // running a rule.
            if (checked) model_.Choose(name);
            Sync();
        });
    }
    for (const auto& name : FormModel::DropDownNames()) {
        auto* combo = static_cast<QComboBox*>(controls_.at(name));
        connect(combo, &QComboBox::activated, this, [this, name](int index) {
            model_.UserSelect(name, index);
            Sync();
        });
    }
    for (const auto& name : FormModel::TextNames()) {
        auto* edit = static_cast<QLineEdit*>(controls_.at(name));
        // Covers pasted text as well as typing. No Sync follows, as SetText runs no rule and the
        // edit box already shows the text.
        connect(edit, &QLineEdit::textChanged, this, [this, name](const QString& text) {
            if (syncing_) return;
            model_.SetText(name, S(text));
        });
    }
    for (IdGrid g : kIdGrids) {
        QTableWidget* grid = Grid(g);
        connect(grid, &QTableWidget::itemChanged, this, [this, g](QTableWidgetItem* item) {
            if (syncing_) return;
            std::string text = S(item->text());
            // Records the text as already shown, so the next SyncGrid finds it equal to the
            // model's and leaves the cell alone.
            auto& shown = shown_[static_cast<int>(g)].rows;
            if (item->row() < static_cast<int>(shown.size()))
                (item->column() == 0 ? shown[item->row()].FluentId : shown[item->row()].Category) = text;
            // Last, because text is moved away here.
            model_.SetCell(g, item->row(), item->column(), std::move(text));
        });
        connect(grid, &QTableWidget::currentCellChanged, this, [this, g](int row) {
            // While rows are being added or removed, the grid moves its current cell by itself.
            // The model's row counts then, and SyncGrid puts it back.
            if (!syncing_) model_.SetCurrentRow(g, row);
        });
        // The button names are built from the grid's name: "VL_BC" gives "Btn_VL_BC_Add" and
        // "Btn_VL_BC_Del".
        const std::string base = FormModel::GridName(g);
        connect(static_cast<QPushButton*>(controls_.at("Btn_" + base + "_Add")), &QPushButton::clicked, this,
                [this, g] {
                    model_.AddRowClick(g);
                    Sync();
                });
        connect(static_cast<QPushButton*>(controls_.at("Btn_" + base + "_Del")), &QPushButton::clicked, this,
                [this, g] {
                    model_.DeleteRowClick(g);
                    Sync();
                });
    }
    connect(static_cast<QPushButton*>(controls_.at("Btn_Init")), &QPushButton::clicked, this, [this] {
        model_.ResetSettings();
        Sync();
    });
    connect(static_cast<QPushButton*>(controls_.at("Btn_Import")), &QPushButton::clicked, this, [this] {
        model_.LoadSampleSetup();
        Sync();
    });
    connect(static_cast<QPushButton*>(controls_.at("Btn_Generate")), &QPushButton::clicked, this,
            [this] { Btn_GenerateClick(); });
    connect(static_cast<QPushButton*>(controls_.at("Btn_Exit")), &QPushButton::clicked, this,
            [] { QCoreApplication::exit(0); });
}

void MainWindow::Btn_GenerateClick() {
    // The message boxes are modal, but a click queued before the first of them
    // opened, or a programmatic click, may still land here while a generation
    // or its messages are open: it starts nothing.
    if (generating_) return;
    generating_ = true;
    // The destructor clears the flag on every way out, also when Generate throws; otherwise the
    // button would stay dead.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{generating_};
    // A copy, so that the options cannot change under a running generation while a message box is
    // handling events.
    const Settings snapshot = model_.settings();
    // A notifier that has been set takes the place of the message boxes.
    Generate(snapshot, notifier_ ? *notifier_ : boxes_);
}

void MainWindow::Sync() {
    // Set for the whole pass and cleared at the end, so Sync must not be called from within
    // itself.
    syncing_ = true;
    // setEnabled walks every child even when nothing changes; a grid holds thousands of editors.
    for (const auto& name : FormModel::ControlNames()) {
        QWidget* control = controls_.at(name);
        const bool enabled = model_.IsEnabled(name);
        // The attribute says whether this widget itself was disabled, whereas isEnabled would also
        // be false under a disabled parent. If it equals the wanted enabled state, the two
        // disagree: attribute true and enabled true means that the widget is still off and has to
        // be switched on.
        if (control->testAttribute(Qt::WA_ForceDisabled) == enabled) control->setEnabled(enabled);
    }
    for (const auto& name : FormModel::FlagNames()) {
        auto* box = static_cast<QCheckBox*>(controls_.at(name));
        // setChecked does not emit clicked, so the box's rule is not run a second time.
        if (box->isChecked() != model_.Flag(name)) box->setChecked(model_.Flag(name));
    }
    for (const auto& name : FormModel::RadioNames()) {
        auto* radio = static_cast<QRadioButton*>(controls_.at(name));
        // Only switches buttons on. Qt clears the others under the same parent, and it would not
        // let the checked button of such a group be cleared by itself.
        if (model_.IsChosen(name) && !radio->isChecked()) radio->setChecked(true);
    }
    for (const auto& name : FormModel::DropDownNames()) {
        auto* combo = static_cast<QComboBox*>(controls_.at(name));
        const auto& items = model_.Items(name);
        // Compares the number of entries only, which is enough as long as a list, once filled,
        // keeps its entries.
        if (combo->count() != static_cast<int>(items.size())) {
            const QSignalBlocker block(combo);
            combo->clear();
            for (const auto& item : items) combo->addItem(Q(item));
        }
        // Comes after the refill, because adding entries to an empty box selects the first one. An
        // index equal to the shown one is not set again.
        const int index = model_.Selected(name).index;
        if (combo->currentIndex() != index) combo->setCurrentIndex(index);
    }
    for (const auto& name : FormModel::TextNames()) {
        auto* edit = static_cast<QLineEdit*>(controls_.at(name));
        const QString text = Q(model_.Text(name));
        // setText puts the cursor at the end, so an edit box that already shows the text is
        // skipped.
        if (edit->text() != text) edit->setText(text);
    }
    for (IdGrid g : kIdGrids) SyncGrid(g);
    syncing_ = false;
}

// Brings row count, texts, pick-list flags, current cell and editor in line with the model, in
// that order: the editor's kind depends on the flags and its place on the current cell.
void MainWindow::SyncGrid(IdGrid g) {
    auto* grid = static_cast<IdGridView*>(Grid(g));
    const auto& rows = model_.Rows(g);
    const int n = static_cast<int>(rows.size());
    Shown& shown = shown_[static_cast<int>(g)];
    const int before = grid->rowCount();
    // Rows added or removed at the end touch only those rows; the texts of the
    // kept rows are compared with what the grid was last given, which is cheap
    // with thousands of rows.
    const bool refocus = grid->EditorHasFocus();
    if (before != n) {
        // Before setRowCount, which may remove the row whose editor has the keyboard.
        if (refocus) grid->ParkFocus();
        grid->setRowCount(n);
    }
    // New entries start with empty texts, matching the rows just added, which have no items yet.
    shown.rows.resize(n);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < 2; ++c) {
            const std::string& text = c == 0 ? rows[r].FluentId : rows[r].Category;
            std::string& was = c == 0 ? shown.rows[r].FluentId : shown.rows[r].Category;
            // A row that is new to the grid has no item, so one is created even for an empty text.
            // After row 1 of 4 is deleted, the grid loses its last row and rows 1 and 2 take over
            // the texts of the old 2 and 3, while row 0 is skipped.
            QTableWidgetItem* item = grid->item(r, c);
            if (!item)
                grid->setItem(r, c, new QTableWidgetItem(Q(text)));
            else if (text != was)
                item->setText(Q(text));
            else
                continue;
            was = text;
        }
    }
    // The delegate draws a category cell with a pick list as a drop-down; the
    // flags move when a row is deleted.
    shown.pickLists.resize(n);
    bool repaint = false;
    for (int r = 0; r < n; ++r) {
        const bool pickList = model_.HasPickList(g, r);
        if (shown.pickLists[r] != pickList) {
            shown.pickLists[r] = pickList;
            repaint = true;
        }
    }
    // A changed flag alone changes no item, so the view would not know that it has to draw the
    // cell anew.
    if (repaint) grid->viewport()->update();
    const int current = model_.CurrentRow(g);
    // Keeps the column the user was in. With no current cell the column is -1, and max turns that
    // into 0.
    if (current >= 0 && grid->currentRow() != current)
        grid->setCurrentCell(current, std::max(grid->currentColumn(), 0));
    // Called even if the current cell is the same: a deleted row can let a row with a pick list
    // move up into it, and the editor then has to be replaced.
    grid->FollowCurrent();
    // Only when an editor had the keyboard before, so that a Sync caused by another control does
    // not take the focus away from it.
    if (refocus) grid->ReturnFocus();
}

}  // namespace hw
