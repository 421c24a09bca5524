/*
 * Arranges the option panel for the selected model. reset_panel hides every group and clears the
 * buttons of groups 0-7, a per-family step places the groups and captions, and apply_option_rows
 * copies initial values, idle visibility, enabling and geometry from the family's plane of the
 * option table. Families 2, 3, 4 and 6 share one path whose columns come from ColumnPlan tables
 * keyed by family and application-area end. Every control is reached by name and index, and
 * enable_option_controls always runs last, so the enabling pass sees the finished arrangement.
 */
#include "options/option_layout.h"
#include "options/option_panel.h"
#include "options/option_table.h"
#include "options/p10_p11_help.h"
#include "platform/control_access.h"
#include "platform/message_pane.h"
#include "platform/vb_number.h"
#include "records/mcu_family.h"

#include <QVector>

namespace {

using control_property::Caption;
using control_property::Value;
using control_property::Visible;
using control_property::Enabled;
using control_property::Left;
using control_property::Top;
using control_property::Width;

// Gives the indexed control name of group k's option buttons, e.g. group 10 gives Option10.
QString option_buttons(int group)
{
    return QStringLiteral("Option") + QString::number(group);
}

// Where the groups of one column stand: the first at top, each further one step below the
// one before, except long_group, which stands long_step below it.
struct ColumnPlan {
    // First and last group of the column, both included.
    int first;
    int last;
    // Top of the first group, in the same units as every other position here.
    double top;
    double step;
    // -1 means no long step, since no group number is negative.
    int long_group = -1;
    double long_step = 0;
};

// The tops of a column's groups, in group order.
QVector<double> group_tops(const ColumnPlan &plan)
{
    QVector<double> tops;
    double top = plan.top;
    // Worked for family 6's long left column {0, 4, 300, 285, 2, 570}: groups 0 to 4 get 300, 585,
    // 1155, 1440 and 1725, group 2 taking the long step of 570.
    for (int group = plan.first; group <= plan.last; ++group) {
        // The first group stays at plan.top; only the later groups add a step.
        if (group != plan.first)
            top += group == plan.long_group ? plan.long_step : plan.step;
        tops << top;
    }
    return tops;
}

// Only arrange_families_2_to_6 reaches this, with family 2, 3, 4 or 6; any other code falls to the
// family-6 plan.
ColumnPlan left_column(int family, qint32 AP_end)
{
    switch (family) {
    case 2: return {0, 5, 290, 290};
    case 3:
    // Chips below 0x3800 show three left groups spaced wider (500, 960, 1420); larger ones show
    // five (350, 670, 990, 1310, 1630).
    case 4: return AP_end < 0x3800 ? ColumnPlan{0, 2, 500, 460} : ColumnPlan{0, 4, 350, 320};
    // Family 6 shows groups 0-3 below 0x4000 and 0-4 from there on, with the long step before
    // group 2 leaving room for the gain note.
    default: return {0, AP_end < 0x4000 ? 3 : 4, 300, 285, 2, 570}; // family 6
    }
}

// The right column depends on the family alone and always starts at group 8.
ColumnPlan right_column(int family)
{
    switch (family) {
    case 2: return {8, 10, 600, 320};
    case 3:
    case 4: return {8, 11, 450, 450};
    // Family 6's long step puts group 11 at 2150 after 350, 800 and 1250, and group 12 at 2600.
    default: return {8, 12, 350, 450, 11, 900}; // family 6
    }
}

} // namespace

// Only stores the references; nothing is read or set until a method runs.
OptionPanel::OptionPanel(OptionTable &table, const MCU_info &selected_MCU, const UiState &UI_state,
                         ControlAccess &controls, MessagePane &textMsg)
    : table_(table), selected_MCU_(selected_MCU), UI_state_(UI_state), controls_(controls),
      textMsg_(textMsg)
{
}

// Every property change of the panel goes through this one call; index -1 addresses an unindexed
// control, which is what the two-argument overload passes.
void OptionPanel::set(const QString &name, int index, const QString &property,
                      const QVariant &value)
{
    controls_.set(name, index, property, value);
}

std::optional<double> OptionPanel::Frame12_width() const
{
    const QVariant width = controls_.get(QStringLiteral("Frame12"), -1, Width);
    // An invalid QVariant from get yields nothing, and callers then leave widths alone instead of
    // computing from zero.
    if (!width.isValid())
        return std::nullopt;
    return width.toDouble();
}

void OptionPanel::arrange_option_panel()
{
    // The reset comes first, so that no group, note or value left by a previously selected family
    // survives the switch.
    reset_panel();
    switch (selected_MCU_.family) {
    case 0: arrange_family0(); break;
    case 1: arrange_family1(); break;
    case 2:
    case 3:
    case 4:
    case 6: arrange_families_2_to_6(); break;
    default: break; // family 5 has no options: the panel stays empty
    }
    // The enabling pass runs after the arrangement, so the per-state flags it applies land on top
    // of the idle flags the rows have just set.
    enable_option_controls();
}

void OptionPanel::reset_panel()
{
    // Clearing textMsg here leaves it empty for the families that do not add the
    // download-condition help.
    textMsg_.clear();
    set(QStringLiteral("LabOptionC"), 0, Visible, false);
    set(QStringLiteral("LabOptionC"), 1, Visible, false);
    // Groups 8 to 13 keep their buttons' values; the family's rows set those they use.
    for (int group = 0; group <= 7; ++group) {
        const QString buttons = option_buttons(group);
        // Group 2 has three buttons (indexes 0-2) and the other groups of 0-7 have two, matching
        // how build_option_group creates them.
        const int last = group == 2 ? 2 : 1;
        for (int index = 0; index <= last; ++index) {
            set(buttons, index, Value, false);
            set(buttons, index, Visible, false);
        }
        // Groups 3 and 5 have a third button too, which this step hides.
        if (group == 3 || group == 5)
            set(buttons, 2, Visible, false);
    }
    set(QStringLiteral("Option12"), 2, Value, false);
    set(QStringLiteral("Frame2"), Caption,
        QStringLiteral("Step4/步骤4: Double Speed  设置双倍速, 缺省为普通速度"));
    // Hiding all fourteen containers leaves each family step to show exactly the groups it places.
    for (int group = 0; group <= 13; ++group)
        set(QStringLiteral("Picture2"), group, Visible, false);
    // These start hidden for every family; families 2-6 show Picture4, Picture7 and, with a
    // prescaler, the prescaler row again.
    for (const char *name : {"Frame15", "Frame20", "Frame23", "Picture4", "Picture7",
                             "comWDT_Prescalar", "Label20"})
        set(QString::fromLatin1(name), Visible, false);
}

void OptionPanel::place_Frame16(double top, double left, double width_less)
{
    set(QStringLiteral("Frame16"), Top, top);
    set(QStringLiteral("Frame16"), Left, left);
    // When Frame12's width cannot be read, Frame16 only moves and keeps its width; otherwise, e.g.
    // with width_less 60, a Frame12 width of 5800 gives 5740.
    if (const std::optional<double> width = Frame12_width())
        set(QStringLiteral("Frame16"), Width, *width - width_less);
}

// Family 0 has only the double-speed choice: group 0 above Frame16, its five rows from plane 0,
// and the note LabOptionC_0 below.
void OptionPanel::arrange_family0()
{
    place_Frame16(1000, 25, 60);
    set(QStringLiteral("Picture2"), 0, Visible, true);
    set(QStringLiteral("Picture2"), 0, Top, 650);
    set(QStringLiteral("Picture2"), 0, Left, 400);
    set(QStringLiteral("Picture2"), 0, Width, 4600);
    set(QStringLiteral("LabOption"), 0, Top, 0);
    set(QStringLiteral("LabOption"), 0, Left, 0);
    set(QStringLiteral("LabOption"), 0, Width, 2600);
    set(QStringLiteral("LabOption"), 0, Caption, QStringLiteral("Double speed / 双倍速:"));
    set(QStringLiteral("LabOption"), 0, Enabled, true);
    set(QStringLiteral("LabOption"), 0, Visible, true);
    // The rows run after the caption is placed, so their initial values and geometry for plane 0
    // decide the buttons of group 0.
    apply_option_rows();
    set(QStringLiteral("LabOptionC"), 0, Top, 1200);
    set(QStringLiteral("LabOptionC"), 0, Left, 150);
    set(QStringLiteral("LabOptionC"), 0, Caption,
        QStringLiteral("注:一旦烧录双倍速,由编程器擦除整个芯片才可恢复为单倍速"));
    set(QStringLiteral("LabOptionC"), 0, Width, 5400);
    set(QStringLiteral("LabOptionC"), 0, Enabled, true);
    set(QStringLiteral("LabOptionC"), 0, Visible, true);
    set(QStringLiteral("Label7"), Visible, false);
}

// Family 1 shows group 0 with only a caption; its plane has no rows, so apply_option_rows is not
// called and the buttons hidden by reset_panel stay hidden.
void OptionPanel::arrange_family1()
{
    set(QStringLiteral("Picture2"), 0, Visible, true);
    set(QStringLiteral("Picture2"), 0, Top, 850);
    set(QStringLiteral("Picture2"), 0, Left, 800);
    set(QStringLiteral("Picture2"), 0, Width, 4000);
    set(QStringLiteral("LabOption"), 0, Top, 0);
    set(QStringLiteral("LabOption"), 0, Left, 0);
    set(QStringLiteral("LabOption"), 0, Width, 3600);
    set(QStringLiteral("LabOption"), 0, Caption,
        QStringLiteral("双倍速、加密位只能由编程器擦除、读、写。"));
    set(QStringLiteral("LabOption"), 0, Enabled, true);
    set(QStringLiteral("LabOption"), 0, Visible, true);
    set(QStringLiteral("Label7"), Visible, false);
    // Frame16 stands at 1500 here, lower than family 0's 1000, below the group placed at 850.
    place_Frame16(1500, 25, 60);
}

void OptionPanel::arrange_families_2_to_6()
{
    // Families 2, 3, 4 and 6 differ only through left_column, right_column, the family predicates
    // and the plane that option_layout picks.
    const int family = selected_MCU_.family;
    show_P10_P11_help(textMsg_);
    set(QStringLiteral("Frame2"), Caption,
        QStringLiteral("Step4/步骤4: 设置本框和右下方“选项”中的各项"));
    set(QStringLiteral("Frame16"), Visible, true);
    // The RS-485 controls stay out of sight all the same: their frame Frame23 stays hidden.
    set(QStringLiteral("Lab_485_pin"), Visible, true);
    set(QStringLiteral("opt_485_pin"), 0, Visible, true);
    set(QStringLiteral("opt_485_pin"), 1, Visible, true);
    set(QStringLiteral("comb_485_pin"), Visible, true);
    set(QStringLiteral("Label2"), 25, Visible, true);
    set(QStringLiteral("picBeep"), Visible, true);
    set(QStringLiteral("Label6"), Visible, true);
    set(QStringLiteral("comDalay_ReDownLoad"), Visible, true);
    // With the gain note, the third gain button Option12_2 is hidden and place_left_column shows
    // Label7; without it, Label7 stays hidden.
    if (has_gain_note(family))
        set(QStringLiteral("Option12"), 2, Visible, false);
    else
        set(QStringLiteral("Label7"), Visible, false);
    // The columns are placed before the rows, so any geometry cell in the table overrides the
    // column position of the control it names.
    place_left_column();
    place_right_column();
    // Without a prescaler the prescaler row keeps the hiding that reset_panel gave it.
    const bool has_prescaler = has_watchdog_prescaler(family);
    if (has_prescaler)
        set(QStringLiteral("Label20"), Visible, true);
    apply_option_rows();
    set(QStringLiteral("Picture4"), Top, 100);
    set(QStringLiteral("Picture4"), Left, 500);
    set(QStringLiteral("Picture4"), Visible, true);
    set(QStringLiteral("Picture7"), Top, 100 + 280);
    set(QStringLiteral("Picture7"), Left, 500);
    set(QStringLiteral("Picture7"), Visible, true);
    // Frame16 takes Frame12's full width at top 2970, the same place build_Frame16 gives it.
    place_Frame16(2970, 0, 0);
    if (has_prescaler) {
        set(QStringLiteral("comWDT_Prescalar"), Visible, true);
        set(QStringLiteral("Label20"), Visible, true);
    }
    // Small chips of families 3 and 4 start on the internal RC oscillator.
    if (has_five_option_bytes(family) && selected_MCU_.AP_end < 0x3400)
        set(QStringLiteral("Option0"), 0, Value, true);
}

// Shows group k's container at the given place and puts its caption at the container's top left
// corner; the buttons are left to the option rows.
void OptionPanel::place_group(int group, double top, double left,
                              const std::optional<double> &width)
{
    set(QStringLiteral("Picture2"), group, Visible, true);
    set(QStringLiteral("Picture2"), group, Top, top);
    set(QStringLiteral("Picture2"), group, Left, left);
    // With no width the container keeps its current one, as happens when Frame12's width is
    // unreadable.
    if (width)
        set(QStringLiteral("Picture2"), group, Width, *width);
    set(QStringLiteral("LabOption"), group, Top, 0);
    set(QStringLiteral("LabOption"), group, Left, 0);
    set(QStringLiteral("LabOption"), group, Visible, true);
}

void OptionPanel::place_left_column()
{
    // The tops are computed once; tops[group - plan.first] is the group's own top, since tops
    // starts at plan.first.
    const ColumnPlan plan = left_column(selected_MCU_.family, selected_MCU_.AP_end);
    const QVector<double> tops = group_tops(plan);
    for (int group = plan.first; group <= plan.last; ++group) {
        // Left-column groups always stand at left 100 and are 5400 wide, the design size of groups
        // 0-7.
        place_group(group, tops[group - plan.first], 100, 5400.0);
        // tops[1] + 285 is where group 2 would stand with a normal step; with family 6's 300 and
        // 285 this gives 870, inside the gap before group 2 at 1155.
        if (has_gain_note(selected_MCU_.family) && group == 2) {
            // The gain note of family 6 sits in the gap above group 2.
            set(QStringLiteral("Label7"), Top, tops[1] + 285);
            set(QStringLiteral("Label7"), Caption,
                QStringLiteral("     如需低功耗,16MHz 以下振荡器增益可选 1/2 gain"));
            set(QStringLiteral("Label7"), Visible, true);
        }
    }
}

void OptionPanel::place_right_column()
{
    const ColumnPlan plan = right_column(selected_MCU_.family);
    // For family 6 the prescaler row lands at tops[2] + 450 = 1250 + 450 = 1700, inside the 900
    // gap between groups 10 and 11; families 2, 3 and 4 have no long group and use 2280.
    const QVector<double> tops = group_tops(plan);
    // Right-column groups are 300 narrower than Frame12; e.g. a Frame12 width of 5730 gives 5430,
    // the design width of groups 8-13.
    std::optional<double> width = Frame12_width();
    if (width)
        *width -= 300;
    for (int group = plan.first; group <= plan.last; ++group)
        place_group(group, tops[group - plan.first], 200, width);
    // The prescaler row stands below the groups at its design place; where a long step
    // leaves a gap in the column, it stands in the gap instead of over the group after it.
    const double prescaler_top = plan.long_group > plan.first
                                     ? tops[plan.long_group - plan.first - 1] + plan.step
                                     : 2280;
    set(QStringLiteral("Label20"), Top, prescaler_top);
    set(QStringLiteral("comWDT_Prescalar"), Top, prescaler_top);
}

void OptionPanel::apply_option_rows()
{
    // Family 1, family 5 or an unknown code yields zero rows, so the loop does nothing for them.
    const OptionLayout layout = option_layout(selected_MCU_.family);
    // Function-local static: the pairs of geometry column and property name are built on the first
    // call and reused afterwards.
    static const std::pair<OptionColumn, QString> geometry[] = {
        {OptionColumn::height, QStringLiteral("Height")},
        {OptionColumn::width, Width},
        {OptionColumn::top, Top},
        {OptionColumn::left, Left}};
    for (int row = 0; row < layout.row_count; ++row) {
        // An empty initial cell leaves the button's value as it is, so a value that reset_panel
        // cleared, or that groups 8-13 kept, survives.
        if (!table_.cell(OptionColumn::initial, row, layout.plane).isEmpty()) {
            // Each plane has its own initial-value routine in the table; planes 1 and -1 have
            // none, though neither has rows here.
            switch (layout.plane) {
            case 0: table_.apply_option_row_plane0(row); break;
            case 2: table_.apply_option_row_plane2(row); break;
            case 4: table_.apply_option_row_plane4(row); break;
            case 5: table_.apply_option_row_plane5(row); break;
            default: break;
            }
        }
        // The row's control comes as a name and index, the same addressing that set uses.
        const OptionControl control = table_.row_control(row, layout.plane);
        const QString visible = table_.cell(OptionColumn::visible_idle, row, layout.plane);
        // An empty flag cell leaves the property unchanged; a nonzero number shows the control and
        // zero hides it.
        if (!visible.isEmpty())
            set(control.name, control.index, Visible, val(visible) != 0);
        const QString enabled = table_.cell(OptionColumn::enabled_idle, row, layout.plane);
        if (!enabled.isEmpty())
            set(control.name, control.index, Enabled, val(enabled) != 0);
        // Height, width, top and left are each set only when the row has a number for them, so a
        // partly filled row moves or resizes only what it gives.
        for (const auto &[column, property] : geometry) {
            const QString number = table_.cell(column, row, layout.plane);
            if (!number.isEmpty())
                set(control.name, control.index, property, val(number));
        }
    }
}
