/*
 * Runs gathering and writing in one go, then reports the outcome both to the log and as a notice
 * in the window.
 */
#include "app/diagnostics_saver.h"

namespace vardel {

DiagnosticsSaver::DiagnosticsSaver(const Platform& platform, GameScreen& screen, EventLog& log,
                                   StatusLoggingWindow& window, std::filesystem::path parent, FactsSource facts)
    : platform_(platform), screen_(screen), log_(log), window_(window), parent_(std::move(parent)), facts_(std::move(facts)) {}

void DiagnosticsSaver::Save() {
    const Diagnostics contents = GatherDiagnostics(platform_, screen_, facts_());
    const DiagnosticsWritten written = WriteDiagnostics(parent_, window_.LocalNow(), contents);
    log_.Diagnostics(written.folderName, written.ok, written.what);
    window_.ShowNotice(written.ok ? "Saved in " + written.folderName : "Could not save what Vardel sees: " + written.what);
}

void DiagnosticsSaver::OnPressFoundNoGame() {
    // Only the first such press saves; later ones are just logged. The flag is set even if that
    // save fails, and a save the player asks for leaves it alone.
    const bool save = !savedAfterPress_;
    savedAfterPress_ = true;
    if (save) Save();
    log_.PressFoundNoGame(save);
}

}  // namespace vardel
