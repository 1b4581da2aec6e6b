#pragma once
// The tables that describe one kind of application form. A form's folder holds
// these tables and its printed pages; everything else is the engine's.

#include "Controls.h"

#include <span>

namespace qv {

struct Geometry {
    float left, top, width, height;   // twips, relative to the container
};

// One control of the form. The rows of a form stand in its declared order: the
// order of its layout, each container before the controls that it holds. That
// order is also the order of the text boxes in the filing file.
struct ControlRow {
    ControlKind kind;
    const char *name;
    int index = -1;                  // -1: not a member of a control array
    const char *container = "";      // "" for the window itself
    int containerIndex = -1;
    Geometry geometry{};
    FontSpec font{};
    const char16_t *caption = u"";   // labels, frames, check boxes, option buttons
    const char16_t *tag = u"";
    const char16_t *toolTip = u"";
    bool multiLine = false;
    int maxLength = 0;               // 0: no limit
    int tabIndex = -1;
    bool enabled = true;
    int value = 0;                   // check box 0/1, option button 1 = selected
    bool buttonFace = false;         // background in the system's button-face colour
};

// Row builders, so that a form's table reads like the form's own listing.
constexpr FontSpec kSong{u"宋体", 10.5, false};
constexpr FontSpec kFrameFont{u"黑体", 10.5, true};

constexpr ControlRow page(int index, int tabIndex)
{
    return {ControlKind::PictureBox, "picOptions", index, "", -1, {0, 0, 11700, 17500}, kSong, u"", u"", u"",
            false, 0, tabIndex};
}
constexpr ControlRow frame(const char *name, const char *in, int inIndex, Geometry g, const char16_t *caption,
                           FontSpec font = kFrameFont)
{
    return {ControlKind::Frame, name, -1, in, inIndex, g, font, caption};
}
constexpr ControlRow label(const char *name, int index, const char *in, int inIndex, Geometry g,
                           const char16_t *caption, FontSpec font = kSong)
{
    return {ControlKind::Label, name, index, in, inIndex, g, font, caption};
}
constexpr ControlRow text(const char *name, int index, const char *in, int inIndex, Geometry g, int tabIndex,
                          bool multiLine = false, int maxLength = 0)
{
    return {ControlKind::TextBox, name, index, in, inIndex, g, kSong, u"", u"", u"", multiLine, maxLength, tabIndex};
}
constexpr ControlRow check(const char *name, int index, const char *in, int inIndex, Geometry g,
                           const char16_t *caption, const char16_t *tag, int tabIndex)
{
    return {ControlKind::CheckBox, name, index, in, inIndex, g, kSong, caption, tag, u"", false, 0, tabIndex};
}
constexpr ControlRow option(const char *name, int index, const char *in, int inIndex, Geometry g,
                            const char16_t *caption, const char16_t *tag, int tabIndex, bool selected)
{
    return {ControlKind::OptionButton, name, index, in, inIndex, g, kSong, caption, tag, u"",
            false, 0, tabIndex, true, selected ? 1 : 0};
}

constexpr ControlRow viewport(int tabIndex)
{
    return {ControlKind::PictureBox, "PictureFrame", -1, "", -1, {0, 360, 0, 0}, kSong, u"", u"", u"", false, 0,
            tabIndex};
}
constexpr ControlRow scrollBar(int tabIndex)
{
    return {ControlKind::ScrollBar, "VScrollFrame", -1, "PictureFrame", -1, {0, 0, 300, 0}, kSong, u"", u"", u"",
            false, 0, tabIndex};
}
constexpr ControlRow tabStrip(int tabIndex)
{
    return {ControlKind::TabStrip, "tbsOptions", -1, "", -1, {0, 0, 0, 10125}, kSong, u"", u"", u"", false, 0,
            tabIndex};
}
// The check-code box: disabled until the shell fills it in.
constexpr ControlRow verifyCode(const char *in, int inIndex, Geometry g, int tabIndex)
{
    ControlRow r = text("textVerifyCode", -1, in, inIndex, g, tabIndex);
    r.tag = u"(VerifyCode)";
    r.toolTip = u"数据核对码(自动生成)";
    r.enabled = false;
    r.buttonFace = true;
    return r;
}
constexpr ControlRow disabled(ControlRow r)
{
    r.enabled = false;
    return r;
}
constexpr ControlRow tagged(ControlRow r, const char16_t *tag)
{
    r.tag = tag;
    return r;
}

// The field title (Tag) of a text box: its title and, in parentheses, its element.
struct FieldTitleRow {
    const char *array;
    int index;
    const char16_t *title;
};

// How the text boxes of one array react to editing.
struct TextArrayRule {
    const char *array;
    enum Check { NoCheck, Untrimmed, Trimmed } check;
    bool scrollIntoView;   // focusing the box scrolls it towards the view
    bool green;            // green while focused, white when left
};

// Interlocks between choices, each a shape that several forms share.
struct FormRules {
    std::span<const TextArrayRule> textArrays;
    // Choice arrays whose members scroll into view when focused.
    std::span<const char *const> scrollOnFocus;
    // Controlled-drug boxes against the option "否".
    const char *drugChecks = nullptr;
    const char *drugNoOption = nullptr;
    // Option arrays kept exclusive across frames (the fee payer).
    std::span<const char *const> exclusiveOptions;
    // The last member of the document list enables a free-text box.
    const char *documentList = nullptr;
    const char *otherDocumentsBox = nullptr;
    int otherDocumentsIndex = 0;
};

struct FormDefinition {
    const char *kind;                    // "SQB_JNZC", ...
    const char16_t *caption;             // "体外诊断试剂_境内注册", ...
    std::span<const char16_t *const> tabs;
    std::span<const ControlRow> controls;     // in declared order
    std::span<const FieldTitleRow> fieldTitles;
    std::span<const char *const> requiredArrays;   // marked required at creation, in this order
    FormRules rules;
};

} // namespace qv
