// vardel-capture: the capture kit. A set of reference pictures cut from screenshots of the
// game, checked by Vardel's own recognition, for Vardel's bitmaps/ folder.
//   vardel-capture make PLAN SET [--name NAME] [--replace]
//                                the screenshots PLAN names (see app/kit/capture_plan.h)
//                                cut into SET: written only when the check passes
//   vardel-capture check SET [PLAN]
//                                a set given to you: its files read as Vardel reads them,
//                                and with PLAN checked on its screenshots
//   vardel-capture pack SET ZIP  the set's files as one zip file to share
//   vardel-capture screens       the screens to capture, with what to bring on screen
// Exit status: 0 done (the set is sound), 1 the check found problems, 2 a usage error or
// an input that cannot be read (one line on standard error).
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <memory>

#include "app/kit/capture_kit.h"
#include "app/kit/set_files.h"
#include "platform/files/file_problem.h"
#include "platform/files/file_template_source.h"
#include "platform/files/image_file.h"
#include "platform/files/template_replacements.h"
#include "platform/utf8.h"
#include "tools/cli/cli_convention.h"
#include "tools/cli/reference_bitmaps.h"
#include "ui/skin_panel.h"


namespace {

namespace fs = std::filesystem;
using vardel::kit::KitProblem;

// Report returns one of these two; 2 stays with kUsageError, so a caller can tell a set with
// problems from an input that could not be read.
constexpr int kSound = 0;
constexpr int kProblems = 1;
// The size limit handed to ReadWholeFile for the plan: 1 << 20 = 1,048,576.
constexpr uintmax_t kLargestPlan = 1 << 20;


// The plan's screenshots read, or the one line that says what cannot be read.
std::optional<std::vector<vardel::kit::Capture>> ReadCaptures(const std::string& planPath, std::string& error) {
    const std::optional<std::string> text = vardel::files::ReadWholeFile(planPath, kLargestPlan, error);
    if (!text) {
        // The reader has left its reason in error; the right side is built in full before the
        // assignment, so the reason is kept at the end of the new text.
        error = "cannot read " + planPath + ": " + error;
        return std::nullopt;
    }
    std::string planError;
    const auto plan = vardel::kit::ParsePlan(*text, planError);
    if (!plan) {
        error = planPath + ": " + planError;
        return std::nullopt;
    }
    // Screenshot names count from the plan's own folder, not from the working folder:
    // shots/plan.txt naming a.bmp reads shots/a.bmp. An absolute name replaces the folder, as
    // operator/ of a path does.
    const fs::path folder = vardel::utf8::PathFromUtf8(planPath).parent_path();
    std::vector<vardel::kit::Capture> captures;
    for (const vardel::kit::PlannedCapture& planned : *plan) {
        const std::string path = vardel::utf8::Utf8FromPath(folder / vardel::utf8::PathFromUtf8(planned.file));
        std::string readError;
        std::optional<vardel::CxImage> picture = vardel::files::ReadImageFile(path, readError);
        if (!picture) {
            // One unreadable screenshot ends the whole read, so a caller gets either every capture
            // of the plan, in plan order, or none.
            error = "cannot read " + path + ": " + readError;
            return std::nullopt;
        }
        // The picture is moved in rather than copied, so it must not be used after this line. The
        // last member starts empty.
        captures.push_back({planned, vardel::kit::FindKitScreen(planned.screen), std::move(*picture), {}});
    }
    return captures;
}

// Prints one line a problem on standard output and turns the list into the exit status: an empty
// list prints nothing and gives 0, any other gives 1. The part in brackets appears only when the
// problem names a capture to repeat.
int Report(const std::vector<KitProblem>& problems) {
    for (const KitProblem& problem : problems) {
        std::cout << problem.piece << ": " << problem.reason;
        if (!problem.captureAgain.empty()) std::cout << " (capture " << problem.captureAgain << " again)";
        std::cout << '\n';
    }
    return problems.empty() ? kSound : kProblems;
}

// Reads the screenshots, places their anchors, cuts the set and checks it, gathering the problems
// of all three steps in one list so that one run shows them together. WriteSet is reached only
// with that list empty.
int Make(const CLI::App& app, const std::string& planPath, const std::string& setFolder, const std::string& name, bool replace) {
    std::string error;
    auto captures = ReadCaptures(planPath, error);
    if (!captures) return vardel::cli::UsageError(app, error);
    const std::unique_ptr<vardel::TemplateSource> builtIn = vardel::cli::ReferenceBitmaps();
    // The anchors are placed with the built-in bitmaps because the set is not cut yet at this
    // point; Check, which has a set, uses it here.
    std::vector<KitProblem> problems = vardel::kit::PlaceAnchors(*captures, *builtIn);
    vardel::kit::CapturedSet set = vardel::kit::CutSet(*captures, *builtIn);
    problems.insert(problems.end(), set.problems.begin(), set.problems.end());
    // The new pieces and letters are laid over the built-in bitmaps for the check. They are passed
    // without a move because CheckSet and WriteSet still need set below.
    vardel::files::ReplacedTemplateSource withSet(*builtIn, set.pieces, set.letters);
    const std::vector<KitProblem> checked = vardel::kit::CheckSet(*captures, withSet, set.pieces);
    problems.insert(problems.end(), checked.begin(), checked.end());
    std::cout << captures->size() << " screenshots, " << set.pieces.size() << " pieces cut, letters "
              << (set.letters.empty() ? "built-in" : "learnt") << '\n';
    // Leaving here comes before WriteSet, so even with --replace a failed check does not touch a
    // set already in the folder.
    if (!problems.empty()) {
        std::cout << "the set is not written:\n";
        return Report(problems);
    }
    // ReadCaptures keeps each plan line only inside its capture, so the plan is put together again
    // from them, in the same order.
    const std::vector<vardel::kit::PlannedCapture> plan = [&] {
        std::vector<vardel::kit::PlannedCapture> lines;
        for (const auto& capture : *captures) lines.push_back(capture.plan);
        return lines;
    }();
    // Without --name the last part of the folder's path is the name: sets/blue gives blue. A
    // returned text is the reason the write failed, and ends with status 2, not 1.
    if (const auto failed = vardel::kit::WriteSet(setFolder, set, plan, name.empty() ? fs::path(setFolder).filename().string() : name, replace))
        return vardel::cli::UsageError(app, setFolder + ": " + *failed);
    std::cout << "written to " << setFolder << '\n';
    return kSound;
}

// Checks the files of a set and, when planPath is not empty, its recognition on the plan's
// screenshots as well. Both kinds of problem go into one list, and Report makes the status from
// it.
int Check(const CLI::App& app, const std::string& setFolder, const std::string& planPath) {
    // Asked before anything is read: a folder that cannot serve is a usage error (2), while a
    // refused file inside a usable folder is a problem of the set (1).
    if (const auto problem = vardel::files::TemplateFolderProblem(setFolder)) return vardel::cli::UsageError(app, setFolder + ": " + *problem);
    const std::unique_ptr<vardel::TemplateSource> builtIn = vardel::cli::ReferenceBitmaps();
    vardel::files::TemplateReplacements read = vardel::files::ReadTemplateReplacements(setFolder, *builtIn, vardel::PanelBitmapIds());
    std::vector<KitProblem> problems;
    // A refusal without a file name is listed under the folder instead, so the line does not start
    // with a bare colon. Refusals do not stop the check, but they make the final status 1.
    for (const auto& refused : read.refused) problems.push_back({refused.file.empty() ? setFolder : refused.file, "refused: " + refused.reason, ""});
    std::cout << read.images.size() << " pictures, letters " << (read.letters.empty() ? "built-in" : "learnt") << '\n';
    if (!planPath.empty()) {
        std::string error;
        auto captures = ReadCaptures(planPath, error);
        if (!captures) return vardel::cli::UsageError(app, error);
        vardel::files::ReplacedTemplateSource withSet(*builtIn, read.images, read.letters);
        // Unlike in Make, the anchors are sought with the set laid over the built-in bitmaps, so
        // the set under check takes part in this step too.
        const std::vector<KitProblem> placed = vardel::kit::PlaceAnchors(*captures, withSet);
        problems.insert(problems.end(), placed.begin(), placed.end());
        const std::vector<KitProblem> checked = vardel::kit::CheckSet(*captures, withSet, read.images);
        problems.insert(problems.end(), checked.begin(), checked.end());
    }
    return Report(problems);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"vardel-capture: reference pictures for Vardel cut from screenshots of the game", "vardel-capture"};
    // Exactly one subcommand must be given. The chain of parsed() tests below relies on it, and so
    // do the variables that subcommands share.
    app.require_subcommand(1);
    // make, check and pack bind their SET to the same variable, and make and check their PLAN;
    // only the subcommand given fills them.
    std::string plan, set, name, zip;
    bool replace = false;
    CLI::App* make = app.add_subcommand("make", "Cut the screenshots a plan names into a set, checked");
    make->add_option("PLAN", plan, "The plan: one screenshot a line")->required()->type_name("");
    make->add_option("SET", set, "The folder to write the set into")->required()->type_name("");
    make->add_option("--name", name, "The set's name in its record (default: the folder's name)")->type_name("NAME");
    make->add_flag("--replace", replace, "Replace a set already in the folder");
    CLI::App* check = app.add_subcommand("check", "Check a set: its files, and with a plan on its screenshots");
    check->add_option("SET", set, "The set's folder")->required()->type_name("");
    // Not required: left out, plan stays empty and Check looks at the files alone.
    check->add_option("PLAN", plan, "A plan whose screenshots the set is checked on")->type_name("");
    CLI::App* pack = app.add_subcommand("pack", "Pack a set into one zip file");
    pack->add_option("SET", set, "The set's folder")->required()->type_name("");
    pack->add_option("ZIP", zip, "The zip file to write")->required()->type_name("");
    CLI::App* screens = app.add_subcommand("screens", "List the screens to capture");
    vardel::cli::DescribeExitStatus(app, {{kSound, "done: the set is sound"},
                                          {kProblems, "the check found problems (listed on standard output)"},
                                          {vardel::cli::kUsageError, "an input cannot be read, or a usage error"}});
    // This must follow the options and the exit status text, since parsing may print the help. A
    // value means the program ends here, after the help or a usage error.
    if (const std::optional<int> status = vardel::cli::ParseCommandLine(app, argc, argv)) return *status;

    if (screens->parsed()) {
        for (const auto& screen : vardel::kit::KitScreens()) std::cout << screen.name << ": " << screen.words << '\n';
        return kSound;
    }
    if (make->parsed()) return Make(app, plan, set, name, replace);
    if (check->parsed()) return Check(app, set, plan);
    if (pack->parsed()) {
        if (const auto failed = vardel::kit::PackSet(set, zip)) return vardel::cli::UsageError(app, *failed);
        std::cout << "packed " << set << " into " << zip << '\n';
    }
    // Only pack comes this far, after a successful write; the other subcommands have returned
    // above.
    return kSound;
}
