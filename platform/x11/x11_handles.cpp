/*
 * Builds, moves and tears down a shared-memory image. Construction runs in stages (XImage,
 * segment, local attach, server attach), and a failure after the first hands the partial state to
 * Release, which undoes just the stages that were reached. The destructor takes the same path, so
 * Release has to cope with each half-built state and with a moved-from object.
 */
#include "platform/x11/x11_handles.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <utility>

#include "platform/x11/x11_display.h"

namespace vardel::x11 {

ShmImage::ShmImage(Display* display, int width, int height)
    : display_(display), segment_(std::make_unique<XShmSegmentInfo>()) {
    const int screen = DefaultScreen(display);
    image_ = XShmCreateImage(display, DefaultVisual(display, screen), static_cast<unsigned>(DefaultDepth(display, screen)),
                             ZPixmap, nullptr, segment_.get(), static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!image_) return;
    segment_->shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * static_cast<size_t>(height),
                            IPC_CREAT | 0600);
    // make_unique zeroed the segment info, so shmaddr is still null here and Release skips shmdt.
    if (segment_->shmid < 0) {
        Release();
        return;
    }
    void* address = shmat(segment_->shmid, nullptr, 0);
    // Runs before the address is checked, so a failed shmat leaves no segment behind.
    shmctl(segment_->shmid, IPC_RMID, nullptr);
    if (address == reinterpret_cast<void*>(-1)) {
        segment_->shmaddr = nullptr;
        Release();
        return;
    }
    segment_->shmaddr = image_->data = static_cast<char*>(address);
    segment_->readOnly = False;
    // The server's attach is asynchronous: the trap waits for its answer.
    const ErrorTrap trap(display);
    attached_ = XShmAttach(display, segment_.get()) != False;
    if (trap.Failed()) attached_ = false;
    if (!attached_) Release();
}

ShmImage::~ShmImage() { Release(); }

ShmImage::ShmImage(ShmImage&& other) noexcept
    : display_(std::exchange(other.display_, nullptr)),
      image_(std::exchange(other.image_, nullptr)),
      segment_(std::move(other.segment_)),
      attached_(std::exchange(other.attached_, false)) {}

ShmImage& ShmImage::operator=(ShmImage&& other) noexcept {
    // The old resources go to `other` and are released with it; assigning an object to itself
    // changes nothing.
    std::swap(display_, other.display_);
    std::swap(image_, other.image_);
    std::swap(segment_, other.segment_);
    std::swap(attached_, other.attached_);
    return *this;
}

void ShmImage::Release() {
    // Comes first: the detach still needs the segment info that is reset at the end.
    if (attached_) XShmDetach(display_, segment_.get());
    attached_ = false;
    if (image_) {
        image_->data = nullptr;  // the segment's memory is not Xlib's to free
        XDestroyImage(image_);
        image_ = nullptr;
    }
    if (segment_ && segment_->shmaddr) shmdt(segment_->shmaddr);
    segment_.reset();
}

}  // namespace vardel::x11
