#pragma once
// The tables that describe one kind of application form: its controls, the
// field titles of its text boxes and the rules that tie its controls together.
// A form's folder holds these tables and its printed pages; everything else is
// the engine's.

#include "Controls.h"

#include <span>

namespace qv {

struct Geometry {
    float left, top, width, height;   // twips, relative to the container
};

// The container a control stands in: the window itself (no name), a page
// ("picOptions" and its index) or a frame.
struct In {
    const char *name = "";
    int index = -1;
};
constexpr In kWindow{};
constexpr In onPage(int index) { return {"picOptions", index}; }
constexpr In inFrame(const char *frame) { return {frame, -1}; }

// Background colours a table can name; the system's colours are the palette's.
enum class Background { Default, ButtonFace, Menu };

constexpr FontSpec kSong{u"宋体", 10.5, false};
constexpr FontSpec kFrameFont{u"黑体", 10.5, true};
constexpr FontSpec kTitleFont{u"宋体", 21.75, false};
constexpr FontSpec kListTitleFont{u"宋体", 15.75, true};
constexpr FontSpec kHeaderFont{u"黑体", 15.75, false};

// One control of the form. The rows of a form stand in its declared order: the
// order of its layout, each container before the controls that it holds. That
// order is also the order of the text boxes in the filing file.
struct ControlRow {
    ControlKind kind;
    const char *name;
    int index = -1;                  // -1: not a member of a control array
    In container{};
    Geometry geometry{};
    FontSpec font = kSong;
    const char16_t *caption = u"";   // labels, frames, check boxes, option buttons
    const char16_t *tag = u"";
    const char16_t *toolTip = u"";
    bool multiLine = false;
    int maxLength = 0;               // 0: no limit
    int tabIndex = -1;               // -1: never takes the focus by Tab
    bool pictureStop = false;        // a picture box that Tab visits (the input kinds are stops by their tab index)
    bool enabled = true;
    int value = 0;                   // check box 0/1/2; option button 1 = selected
    Background background = Background::Default;

    // Variations of a row, so that a table reads like the form's own listing.
    constexpr ControlRow withFont(FontSpec f) const { ControlRow r = *this; r.font = f; return r; }
    constexpr ControlRow multi(int limit = 0) const { ControlRow r = *this; r.multiLine = true; r.maxLength = limit; return r; }
    constexpr ControlRow limit(int length) const { ControlRow r = *this; r.maxLength = length; return r; }
    constexpr ControlRow disabled() const { ControlRow r = *this; r.enabled = false; return r; }
    constexpr ControlRow tagged(const char16_t *t) const { ControlRow r = *this; r.tag = t; return r; }
    constexpr ControlRow selected() const { ControlRow r = *this; r.value = 1; return r; }
    constexpr ControlRow backColor(Background b) const { ControlRow r = *this; r.background = b; return r; }
    constexpr ControlRow tabStop() const { ControlRow r = *this; r.pictureStop = true; return r; }
};

constexpr ControlRow page(int index, int tabIndex)
{
    return {.kind = ControlKind::PictureBox, .name = "picOptions", .index = index,
            .geometry = {0, 0, 11700, 17500}, .tabIndex = tabIndex};
}
constexpr ControlRow frame(const char *name, In in, Geometry g, const char16_t *caption)
{
    return {.kind = ControlKind::Frame, .name = name, .container = in, .geometry = g, .font = kFrameFont,
            .caption = caption};
}
constexpr ControlRow label(const char *name, int index, In in, Geometry g, const char16_t *caption)
{
    return {.kind = ControlKind::Label, .name = name, .index = index, .container = in, .geometry = g,
            .caption = caption};
}
constexpr ControlRow text(const char *name, int index, In in, Geometry g, int tabIndex)
{
    return {.kind = ControlKind::TextBox, .name = name, .index = index, .container = in, .geometry = g,
            .tabIndex = tabIndex};
}
constexpr ControlRow check(const char *name, int index, In in, Geometry g, const char16_t *caption,
                           const char16_t *tag, int tabIndex)
{
    return {.kind = ControlKind::CheckBox, .name = name, .index = index, .container = in, .geometry = g,
            .caption = caption, .tag = tag, .tabIndex = tabIndex};
}
constexpr ControlRow option(const char *name, int index, In in, Geometry g, const char16_t *caption,
                            const char16_t *tag, int tabIndex)
{
    return {.kind = ControlKind::OptionButton, .name = name, .index = index, .container = in, .geometry = g,
            .caption = caption, .tag = tag, .tabIndex = tabIndex};
}
constexpr ControlRow viewport(int tabIndex)
{
    return {.kind = ControlKind::PictureBox, .name = "PictureFrame", .geometry = {0, 360, 0, 0},
            .tabIndex = tabIndex};
}
constexpr ControlRow scrollBar(int tabIndex)
{
    return {.kind = ControlKind::ScrollBar, .name = "VScrollFrame", .container = {"PictureFrame"},
            .geometry = {0, 0, 300, 0}, .tabIndex = tabIndex};
}
constexpr ControlRow tabStrip(int tabIndex)
{
    return {.kind = ControlKind::TabStrip, .name = "tbsOptions", .geometry = {0, 0, 0, 10125},
            .tabIndex = tabIndex};
}
// The check-code box: disabled until the shell fills it in.
constexpr ControlRow verifyCode(In in, Geometry g, int tabIndex)
{
    ControlRow r = text("textVerifyCode", -1, in, g, tabIndex)
                       .tagged(u"(VerifyCode)")
                       .disabled()
                       .backColor(Background::ButtonFace);
    r.toolTip = u"数据核对码(自动生成)";
    return r;
}

// The two labels beside the pages that the user never sees: the texts and
// faces of the form title and the authority line that head printed page 1.
constexpr ControlRow formTitle(const char16_t *caption)
{
    return label("LabelTitle", -1, kWindow, {14040, 1680, 1575, 615}, caption).withFont(kTitleFont);
}
constexpr ControlRow authorityLine()
{
    return label("LabelGJJ", -1, kWindow, {14160, 600, 1335, 735}, u"Vashtorel").withFont(kHeaderFont);
}

// The field title (Tag) of a text box: its title and, in parentheses, its element.
struct FieldTitleRow {
    const char *array;
    int index;
    const char16_t *title;
};

// Text appended to a required box's tooltip once it is marked required.
struct ToolTipSuffixRow {
    const char *array;
    int index;
    const char16_t *suffix;
};

// The rules that tie a form's controls together. Each row names its shape and
// its controls; a control can be named by any number of rows, whose handlers
// then run in the order of the rows.
enum class Rule {
    // The members are required boxes: emptied and marked required (tooltip
    // "不得为空", their field title as tag) when the form is made, in the order
    // of the rows; on each change of a member's text, an empty box is refused
    // (a message, red, the focus) and anything else turns it white.
    FieldCheck,
    // Focusing a member: scroll it towards the view, then turn it green; leaving
    // it turns it white again. Either part may be off.
    Focus,
    // The controlled-drug boxes (`array`) against their option "否" (`other`):
    // "否" is selected exactly while no box is ticked; selecting it unticks all.
    DrugAnswer,
    // The option buttons of `array` exclude each other wherever they stand; the
    // form starts with member 0 selected.
    Exclusive,
    // A member of `array` (by index, by caption or the last one) enables the
    // members `from` to `to` of `other`; unticking it clears and disables them.
    Enables,
};

constexpr int kLastMember = -2;    // the array's upper bound, whatever it is
constexpr int kNoMember = -1;      // the member is named by its caption

struct RuleRow {
    Rule shape;
    const char *array;
    bool trimmed = false;                 // FieldCheck: spaces alone count as empty
    bool scroll = false;                  // Focus
    bool green = false;                   // Focus
    int member = kNoMember;               // Enables: the controlling member, or kLastMember
    const char16_t *caption = nullptr;    // Enables: the controlling member by its caption
    bool onlyTicked = false;              // Enables: enable at Value 1 only, not at any non-zero value
    const char *other = nullptr;          // DrugAnswer: the "否" option; Enables: the dependants
    int from = 0;                         // Enables: the dependants' first member
    int to = 0;                           // Enables: their last member, or kLastMember
};

struct FormDefinition {
    const char *kind;                    // "SQB_JNZC", ...
    const char16_t *caption;             // "体外诊断试剂_境内注册", ...
    std::span<const char16_t *const> tabs;
    std::span<const ControlRow> controls;     // in declared order
    std::span<const FieldTitleRow> fieldTitles;
    std::span<const ToolTipSuffixRow> toolTipSuffixes = {};
    std::span<const RuleRow> rules;
};

} // namespace qv
