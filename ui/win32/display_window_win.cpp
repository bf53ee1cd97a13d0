/*
 * Carries out the drawing steps that display_ returns for the current client size. A WM_PAINT
 * leads through Paint to DrawStep once per step, in the order given, so later steps cover earlier
 * ones; the finished buffer reaches the window when CBufferDC goes out of scope. The skin and
 * marker are loaded once, while samples and the board picture are converted from recognitionState
 * as their steps are drawn.
 */
#include "ui/win32/display_window_win.h"

#include "platform/win32/bitmap_win.h"
#include "ui/win32/bitmap_draw_win.h"
#include "ui/win32/buffer_dc_win.h"
#include "vision/classifier.h"

namespace vardel::win32 {
namespace {

int32_t Width(const Rect& rect) { return rect.right - rect.left; }
int32_t Height(const Rect& rect) { return rect.bottom - rect.top; }

}  // namespace

DisplayWindow::DisplayWindow(HINSTANCE instance, VardelDisplay& display)
    : display_(display),
      skin_(LoadBitmapResource(instance, kSkinBitmapId)),
      marker_(LoadBitmapResource(instance, kMarkerBitmapId)) {}

void DisplayWindow::Invalidate() const {
    // A null window would make InvalidateRect invalidate every window on the screen.
    if (Handle()) InvalidateRect(Handle(), nullptr, TRUE);
}

std::optional<LRESULT> DisplayWindow::OnMessage(UINT message, WPARAM, LPARAM) {
    switch (message) {
        case WM_PAINT: Paint(); return 0;
        case WM_ERASEBKGND: return 0;  // the paint covers every pixel
        default: return std::nullopt;
    }
}

void DisplayWindow::Paint() {
    CBufferDC buffer(Handle());
    const RECT& client = buffer.ClientRect();
    const std::vector<DisplayDrawStep> steps = display_.Paint(Size{client.right - client.left, client.bottom - client.top});
    if (!buffer.get()) return;
    for (const DisplayDrawStep& step : steps) DrawStep(buffer.get(), step);
}

void DisplayWindow::DrawStep(HDC dc, const DisplayDrawStep& step) const {
    const Rect& target = step.target;
    switch (step.kind) {
        case DisplayDrawStep::Kind::Skin:
            // The panel shows the part of the skin that lies under it: a target whose left is 10
            // reads from column kDisplaySkinOrigin.x + 10.
            CopyBitmap(dc, target.left, target.top, Width(target), Height(target), skin_.get(),
                       kDisplaySkinOrigin.x + target.left, kDisplaySkinOrigin.y + target.top);
            return;
        case DisplayDrawStep::Kind::FlagSample: {
            // at() throws on a slot outside flagSamples, a negative one included, since the cast
            // makes it huge.
            const CTransBmp picture(ToBitmap(recognitionState.flagSamples.at(static_cast<size_t>(step.slot))));
            if (picture) picture.Draw(dc, target.left, target.top);
            return;
        }
        case DisplayDrawStep::Kind::BoardPicture: {
            const CTransBmp picture(ToBitmap(recognitionState.boardPicture));
            if (picture) picture.DrawStretched(dc, target.left, target.top, Width(target), Height(target));
            return;
        }
        case DisplayDrawStep::Kind::Marker: marker_.Draw(dc, target.left, target.top); return;
    }
}

}  // namespace vardel::win32
