/*
 * Keeps a dialog's picture buttons, text lines and skin background in step with panel_, which
 * holds the looks and texts. InitSkin must run once the dialog window exists; it places the lines
 * and subclasses the buttons. After that the look setters change panel_ and let ApplyLooks carry
 * the difference to the button objects and windows. Paint draws the skin and the lines, while the
 * buttons draw themselves when WM_DRAWITEM is handed on to them.
 */
#include "ui/win32/skin_dialog_win.h"

#include "ui/win32/bitmap_draw_win.h"
#include "ui/win32/buffer_dc_win.h"

namespace vardel::win32 {
namespace {

constexpr int kFirstButtonId = static_cast<int>(SkinButton::AutoPlay);
// Arial 10 pt at 96 pixels an inch, whatever the screen's resolution: -(10 x 96 / 72).
constexpr int kPanelFontHeight = -13;

RECT ToRect(const Rect& rect) { return RECT{rect.left, rect.top, rect.right, rect.bottom}; }

}  // namespace

CSkinDialog::CSkinDialog(HINSTANCE instance, int templateId, int skinBitmapId)
    : DialogBase(instance, templateId), skin_(LoadBitmapResource(instance, skinBitmapId)) {}

Size CSkinDialog::SkinSize() const { return BitmapSize(skin_.get()); }

HWND CSkinDialog::ButtonWindow(SkinButton button) const { return GetDlgItem(Handle(), static_cast<int>(button)); }

CBitmapBtn& CSkinDialog::ButtonObject(SkinButton button) {
    // Control ids run on from AutoPlay, so the id minus kFirstButtonId is the index: AutoPlay
    // gives 0, the next id 1. at() throws for an id outside the four.
    return buttons_.at(static_cast<size_t>(static_cast<int>(button) - kFirstButtonId));
}

void CSkinDialog::PlacePanelLines() {
    RECT client{};
    if (!GetClientRect(Handle(), &client)) return;
    const auto rects = SkinPanel::PanelRects(Size{client.right, client.bottom});
    for (size_t i = 0; i < rects.size(); ++i) panelRects_[i] = ToRect(rects[i]);
}

void CSkinDialog::InitSkin() {
    expanded_ = true;
    // The dialog's first WM_SIZE came before it had an object to answer it.
    PlacePanelLines();
    for (SkinButton button : kSkinButtons) ButtonObject(button).Attach(ButtonWindow(button));
    ApplyLooks();
}

bool CSkinDialog::SetPanelText(int line, const std::string& text, bool repaint) {
    // panel_ rejects a bad line first, so the index below stays within panelRects_.
    if (!panel_.SetPanelText(line, text)) return false;
    if (repaint && Handle()) InvalidateRect(Handle(), &panelRects_[static_cast<size_t>(line)], TRUE);
    return true;
}

void CSkinDialog::SetAutoPlayLook(bool on) {
    panel_.SetAutoPlayLook(on);
    ApplyLooks();
    RefreshWhole();
}

void CSkinDialog::SetExpandedLook(bool expanded) {
    // Only panel_ and the buttons change here; Paint picks the skin's source row by expanded_,
    // which SetExpanded sets on its own.
    panel_.SetExpandedLook(expanded);
    ApplyLooks();
    RefreshWhole();
}

void CSkinDialog::EnableButton(SkinButton button, bool enabled) {
    panel_.SetButtonEnabled(button, enabled);
    ApplyLooks();
}

void CSkinDialog::ApplyLooks() {
    for (SkinButton button : kSkinButtons) {
        const ButtonLook& look = panel_.Button(button);
        CBitmapBtn& object = ButtonObject(button);
        // Unchanged faces are left alone, because SetFaces reloads four bitmaps and drops the
        // highlight and the mouse capture, even when only the enabled state was to change.
        if (!(object.Faces() == look.faces)) {
            object.SetFaces(Instance(), look.faces);
            if (object.Handle()) InvalidateRect(object.Handle(), nullptr, TRUE);
        }
        if (const HWND window = ButtonWindow(button)) EnableWindow(window, look.enabled ? TRUE : FALSE);
    }
}

void CSkinDialog::RefreshWhole() const {
    // Paints what is already pending now; the full repaint asked for next waits for a later
    // WM_PAINT.
    UpdateWindow(Handle());
    InvalidateRect(Handle(), nullptr, TRUE);
}

std::optional<INT_PTR> CSkinDialog::OnMessage(UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: Paint(); return Answer(0);
        case WM_ERASEBKGND: return Answer(0);  // the paint covers every pixel
        case WM_SIZE:
            // A minimised dialog reports height 0; the last rectangles are then kept.
            if (static_cast<int16_t>(HIWORD(lParam)) > 0) PlacePanelLines();
            return std::nullopt;
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            for (SkinButton button : kSkinButtons)
                if (item && item->CtlID == static_cast<UINT>(button)) {
                    ButtonObject(button).DrawItem(*item);
                    return TRUE;
                }
            return std::nullopt;
        }
        default: return std::nullopt;
    }
}

void CSkinDialog::Paint() {
    PaintContext paint(Handle());
    const HDC dc = paint.get();
    RECT client{};
    if (!dc || !GetClientRect(Handle(), &client)) return;
    // Collapsed with an offset of 200, say, client row 0 shows skin row 200.
    CopyBitmap(dc, 0, 0, client.right, client.bottom, skin_.get(), 0, expanded_ ? 0 : collapseOffset_);
    if (!panelFont_)
        panelFont_ = GdiFont{CreateFontW(kPanelFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH,
                                         L"Arial")};
    // Declared after paint, so the old font is selected back before EndPaint.
    const SelectedObject font(dc, panelFont_.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    for (int line = 0; line < kPanelLineCount; ++line) {
        const std::string& text = panel_.PanelLine(line);
        RECT rect = panelRects_[static_cast<size_t>(line)];
        // DT_NOPREFIX keeps an ampersand in the text as a character instead of an underline mark.
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect,
                  DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
}

}  // namespace vardel::win32
