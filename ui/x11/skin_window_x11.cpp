/*
 * Runs the skinned main window on X11: it composes the whole window off screen, copies it over in
 * one go and turns pointer and key events into handler calls. The setters change panel_ or a flag
 * and call Invalidate, whose Expose event comes back through OnEvent to Paint. Paint builds the
 * skin picture, converts it with ToXImage, and lets DrawLines add the text to a pixmap before the
 * copy. pressedOn_ and pointer_ carry a mouse press from ButtonPress through motion to
 * ButtonRelease, and both painting and hit testing depend on panel_.Expanded().
 */
#include "ui/x11/skin_window_x11.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <bit>
#include <cstdlib>
#include <cstring>

#include "ui/display_painter.h"
#include "image/image_view.h"

namespace vardel::x11 {
namespace {

// DejaVu Sans at 13 pixels: the height the skin's line places are drawn for.
constexpr char kPanelFont[] = "DejaVu Sans:pixelsize=13";
constexpr Size kDisplayPanelSize{220, 180};
constexpr long kEventMask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            LeaveWindowMask | KeyPressMask | StructureNotifyMask;

// Mask 0xFF0000 gives 16, so red 0x12 becomes 0x120000. A zero mask would count all the bits of
// the type, too far to shift by, hence the 0.
int ShiftOf(unsigned long mask) { return mask ? std::countr_zero(mask) : 0; }

// `picture` as a client-side image of the default visual (TrueColor); empty when it
// could not be made.
OwnedImage ToXImage(Display* display, const CxImage& picture) {
    const int screen = DefaultScreen(display);
    Visual* visual = DefaultVisual(display, screen);
    const auto width = static_cast<int>(picture.Width());
    const auto height = static_cast<int>(picture.Height());
    // From malloc, because destroying an XImage releases its data with free. Four bytes a pixel,
    // multiplied as size_t so that the product is not limited to int.
    auto* data = static_cast<char*>(std::malloc(size_t{4} * static_cast<size_t>(width) * static_cast<size_t>(height)));
    if (!data) return {};
    OwnedImage image{XCreateImage(display, visual, static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap, 0, data,
                                  static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0)};
    if (!image) {
        std::free(data);
        return {};
    }
    const int red = ShiftOf(visual->red_mask);
    const int green = ShiftOf(visual->green_mask);
    const int blue = ShiftOf(visual->blue_mask);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const RgbQuad c = TopDownPixel(picture, x, y);
            XPutPixel(image.get(), x, y,
                      (static_cast<unsigned long>(c.red) << red) | (static_cast<unsigned long>(c.green) << green) |
                          (static_cast<unsigned long>(c.blue) << blue));
        }
    return image;
}

}  // namespace

SkinWindow::SkinWindow(Display* display, TemplateSource& bitmaps, VardelDisplay& panelDisplay, Handlers handlers)
    : display_(display),
      bitmaps_(bitmaps),
      panelDisplay_(panelDisplay),
      handlers_(std::move(handlers)),
      deleteWindow_(XInternAtom(display, "WM_DELETE_WINDOW", False)) {
    const int screen = DefaultScreen(display);
    XSetWindowAttributes attributes{};
    attributes.event_mask = kEventMask;
    // With no background the server leaves the old pixels in place until Paint covers them, so an
    // exposure does not flash.
    attributes.background_pixmap = None;
    window_ = OwnedWindow(display, XCreateWindow(display, DefaultRootWindow(display), 0, 0,
                                                 static_cast<unsigned>(kSkinClientSize.width),
                                                 static_cast<unsigned>(kSkinClientSize.height), 0, CopyFromParent,
                                                 InputOutput, CopyFromParent, CWEventMask | CWBackPixmap, &attributes));
    if (!window_) return;
    XStoreName(display, window_.get(), kMainWindowTitle);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    // XStoreName sets the older WM_NAME; window managers that read _NET_WM_NAME get the title as
    // UTF-8.
    XChangeProperty(display, window_.get(), XInternAtom(display, "_NET_WM_NAME", False), utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(kMainWindowTitle), static_cast<int>(std::strlen(kMainWindowTitle)));
    std::string instance = kMainWindowInstance;
    std::string className = kMainWindowClass;
    XClassHint hint{instance.data(), className.data()};
    XSetClassHint(display, window_.get(), &hint);
    // Makes the window manager's close button send a ClientMessage, which OnEvent answers, instead
    // of the connection being cut.
    XSetWMProtocols(display, window_.get(), &deleteWindow_, 1);
    SetFixedSize(kSkinClientSize.height);
    gc_ = OwnedGc(display, XCreateGC(display, window_.get(), 0, nullptr));
    font_ = XftFontOwner(display, XftFontOpenName(display, screen, kPanelFont));
    black_ = XftColorOwner(display, DefaultVisual(display, screen), DefaultColormap(display, screen), 0, 0, 0);
}

void SkinWindow::SetFixedSize(int height) {
    XSizeHints hints{};
    // Equal minimum and maximum sizes ask the window manager for a window the user can't resize;
    // north-west gravity keeps the top-left corner in place when SetCollapsed changes the height.
    hints.flags = PMinSize | PMaxSize | PWinGravity;
    hints.min_width = hints.max_width = kSkinClientSize.width;
    hints.min_height = hints.max_height = height;
    hints.win_gravity = NorthWestGravity;
    XSetWMNormalHints(display_, window_.get(), &hints);
}

// Call before Show: window managers read the _NET_WM_STATE property when the window is mapped, and
// a later change takes a message to the root window. Format 32 expects items the size of a long,
// which Atom has.
void SkinWindow::RequestAboveAtStart() {
    const Atom above = XInternAtom(display_, "_NET_WM_STATE_ABOVE", False);
    XChangeProperty(display_, window_.get(), XInternAtom(display_, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&above), 1);
}

void SkinWindow::Show() {
    XMapWindow(display_, window_.get());
    XFlush(display_);
}

bool SkinWindow::SetPanelText(int line, const std::string& text) {
    // The range test comes first so that PanelLine sees only valid lines here. Unchanged text
    // succeeds without a repaint.
    if (line >= 0 && line < kPanelLineCount && panel_.PanelLine(line) == text) return true;
    if (!panel_.SetPanelText(line, text)) return false;
    Invalidate();
    return true;
}

void SkinWindow::SetAutoPlayLook(bool on) {
    panel_.SetAutoPlayLook(on);
    Invalidate();
}

void SkinWindow::SetExpandedLook(bool expanded) {
    panel_.SetExpandedLook(expanded);
    Invalidate();
}

void SkinWindow::EnableButton(SkinButton button, bool enabled) {
    panel_.SetButtonEnabled(button, enabled);
    Invalidate();
}

void SkinWindow::SetCollapsed(bool collapsed) {
    const int height = kSkinClientSize.height - (collapsed ? kCollapseOffset : 0);
    // The hints change first, because the old ones still pin the former height and a window
    // manager could refuse the new size. Painting and ButtonAt go by panel_.Expanded(), not by
    // this argument, so SetExpandedLook has to be called to match.
    SetFixedSize(height);
    XResizeWindow(display_, window_.get(), static_cast<unsigned>(kSkinClientSize.width), static_cast<unsigned>(height));
    Invalidate();
}

void SkinWindow::InvalidateDisplay() {
    displayDirty_ = true;
    Invalidate();
}

// Every request for a paint becomes an Expose event; the ones waiting together make one paint.
void SkinWindow::Invalidate() {
    // Width and height 0 reach to the window's edges, and True asks for the Expose event. With no
    // background pixmap the clearing itself changes no pixel.
    if (window_) XClearArea(display_, window_.get(), 0, 0, 0, 0, True);
}

std::optional<SkinButton> SkinWindow::ButtonAt(int x, int y) const {
    for (SkinButton button : kSkinButtons)
        if (SkinButtonRect(button, panel_.Expanded()).ContainsExclusive(Point{x, y})) return button;
    return std::nullopt;
}

void SkinWindow::OnEvent(XEvent& event) {
    if (event.xany.window != window_.get()) return;
    switch (event.type) {
        case Expose: {
            XEvent more{};
            // Paint redraws the whole window, so the waiting Expose events can be dropped whatever
            // areas they name.
            while (XCheckTypedWindowEvent(display_, window_.get(), Expose, &more)) {
            }
            Paint();
            return;
        }
        case MotionNotify:
            PointerOver(ButtonAt(event.xmotion.x, event.xmotion.y));
            return;
        case LeaveNotify:
            if (pointer_.over) {
                pointer_.over.reset();
                Invalidate();
            }
            return;
        case ButtonPress: {
            if (event.xbutton.button != Button1) return;
            const auto on = ButtonAt(event.xbutton.x, event.xbutton.y);
            // A disabled button takes no press.
            if (on && panel_.Button(*on).enabled) pressedOn_ = on;
            // Comes after pressedOn_ is set, so the button is drawn held at once.
            PointerOver(on);
            return;
        }
        case ButtonRelease: {
            if (event.xbutton.button != Button1) return;
            // The server's automatic grab delivers the release even outside the window; ButtonAt
            // then finds no button and the press ends without a command.
            const auto released = ButtonAt(event.xbutton.x, event.xbutton.y);
            const auto pressed = pressedOn_;
            // Cleared before PointerOver, so that another button under the pointer can be
            // highlighted again, and before the command runs.
            pressedOn_.reset();
            PointerOver(released);
            if (pressed && pressed == released && panel_.Button(*pressed).enabled && handlers_.command)
                handlers_.command(*pressed);
            return;
        }
        case KeyPress: {
            // Index 0 is the unshifted symbol, so Ctrl+S matches with Shift or Caps Lock on too.
            const KeySym symbol = XLookupKeysym(&event.xkey, 0);
            if (symbol == XK_Escape && handlers_.close) {
                handlers_.close();
                return;
            }
            if ((symbol == XK_Return || symbol == XK_KP_Enter) && panel_.Button(SkinButton::ShowHint).enabled &&
                handlers_.command)
                handlers_.command(SkinButton::ShowHint);
            if (symbol == XK_s && (event.xkey.state & ControlMask) && handlers_.save) handlers_.save();
            return;
        }
        case ClientMessage:
            if (static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow_ && handlers_.close) handlers_.close();
            return;
        default: return;
    }
}

// Press AutoPlay and drag to Collapse: over is emptied and held is false, so neither button is
// highlighted; back on AutoPlay both are set again.
void SkinWindow::PointerOver(std::optional<SkinButton> over) {
    // As on Windows: while a press is held only the pressed button answers the pointer,
    // and a disabled button takes no new highlight (one disabled while highlighted keeps
    // it).
    if (pressedOn_ && over != pressedOn_) over.reset();
    if (over && over != pointer_.over && !panel_.Button(*over).enabled) over.reset();
    const ButtonPointer pointer{over, over.has_value() && over == pressedOn_};
    // Motion inside one button changes nothing and must not cost a repaint.
    if (pointer.over == pointer_.over && pointer.held == pointer_.held) return;
    pointer_ = pointer;
    Invalidate();
}

void SkinWindow::Paint() {
    // While collapsed a set flag stays set, so the first paint after expanding rebuilds the panel
    // picture.
    if (displayDirty_ && panel_.Expanded()) {
        displayPicture_ = PaintDisplay(panelDisplay_.Paint(kDisplayPanelSize), kDisplayPanelSize, bitmaps_);
        displayDirty_ = false;
    }
    const CxImage picture = PaintSkinWindow(panel_, displayPicture_, pointer_, bitmaps_);
    if (picture.IsEmpty() || !gc_) return;
    const auto width = static_cast<unsigned>(picture.Width());
    const auto height = static_cast<unsigned>(picture.Height());
    const OwnedImage image = ToXImage(display_, picture);
    if (!image) return;
    const int screen = DefaultScreen(display_);
    const OwnedPixmap buffer(display_, XCreatePixmap(display_, window_.get(), width, height,
                                                     static_cast<unsigned>(DefaultDepth(display_, screen))));
    if (!buffer) return;
    XPutImage(display_, buffer.get(), gc_.get(), image.get(), 0, 0, 0, 0, width, height);
    // Declared after buffer, so it is destroyed before the pixmap it draws on. If it can't be made
    // the skin still appears, without text.
    const XftDrawOwner draw{XftDrawCreate(display_, buffer.get(), DefaultVisual(display_, screen),
                                          DefaultColormap(display_, screen))};
    if (draw) DrawLines(draw.get());
    XCopyArea(display_, buffer.get(), window_.get(), gc_.get(), 0, 0, width, height, 0, 0);
    XFlush(display_);
}

void SkinWindow::DrawLines(XftDraw* draw) const {
    if (!font_ || !black_.get()) return;
    XftFont* font = font_.get();
    const auto measure = [this, font](std::string_view text) {
        XGlyphInfo extents{};
        XftTextExtentsUtf8(display_, font, reinterpret_cast<const FcChar8*>(text.data()), static_cast<int>(text.size()),
                           &extents);
        // xOff is the advance, so trailing spaces count, unlike in the ink width.
        return static_cast<int32_t>(extents.xOff);
    };
    const Size client{kSkinClientSize.width, kSkinClientSize.height - (panel_.Expanded() ? 0 : kCollapseOffset)};
    const auto rects = SkinPanel::PanelRects(client);
    for (int line = 0; line < kPanelLineCount; ++line) {
        const Rect& r = rects[static_cast<size_t>(line)];
        const std::string text = FitPanelText(panel_.PanelLine(line), r.Width(), measure);
        if (text.empty()) continue;
        XRectangle clip{static_cast<short>(r.left), static_cast<short>(r.top), static_cast<unsigned short>(r.Width()),
                        static_cast<unsigned short>(r.Height())};
        XftDrawSetClipRectangles(draw, 0, 0, &clip, 1);
        // Xft places text by its baseline: top 20 with an ascent of 12 puts it at 32.
        XftDrawStringUtf8(draw, black_.get(), font, r.left, r.top + font->ascent,
                          reinterpret_cast<const FcChar8*>(text.c_str()), static_cast<int>(text.size()));
    }
}

}  // namespace vardel::x11
