/*
 * Turns the argument strings into a filled CommandLine, or into nothing and one error text. Parse
 * walks the list once; options that take a value read it from the next element through two lambdas
 * that advance the loop's index, and numbers and window sizes go through the two helpers. The
 * first bad argument ends the walk. Rules about options that need or exclude each other are
 * checked after the loop, so the order of the arguments does not matter to them.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <limits>

namespace {

// from_chars skips no spaces and accepts no plus sign, and the end check demands that it consume
// the whole text, so "12x", " 5" and "" all fail. "-5" parses but is refused by the last test,
// after out has been set, so callers must look at the result before using out.
bool ParseCount(const std::string& text, std::int64_t& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 0;
}

// "540x960": two positive sizes of at most 8192 pixels.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    // Splits at the first x, so "540x960x2" leaves "960x2" for the height, which ParseCount
    // refuses. width and height are written only once both sizes pass.
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    std::int64_t w = 0, h = 0;
    if (!ParseCount(text.substr(0, x), w) || !ParseCount(text.substr(x + 1), h)) return false;
    if (w < 1 || h < 1 || w > 8192 || h > 8192) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

} // namespace

const char* CommandLine::Usage() {
    return "usage: royal-feast [--headless] [--autoplay[=expert|novice|idle]] [--levels N] [--frames N] "
           "[--data-dir DIR]\n"
           "                   [--content DIR] [--dev] [--window WxH] [--screenshot FILE --screenshot-frame "
           "N]\n"
           "                   [--events FILE] [--seed N] [--record FILE | --replay FILE]\n"
           "                   [--help] [--version]\n"
           "The content is the folder --content names, else ROYAL_FEAST_CONTENT, else \"content\" next to\n"
           "the executable, else <prefix>/share/royal-feast/content.\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine c;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            // Stepping i here keeps the loop from reading the value as an option. The reference a
            // still names the option itself, which the error text below relies on.
            out = args[++i];
            return !out.empty();
        };
        auto count = [&](std::int64_t& out) {
            std::string text;
            return value(text) && ParseCount(text, out);
        };
        bool ok = true;
        if (a == "--headless")
            c.headless = true;
        else if (a == "--autoplay")
            c.autoplay = true;
        else if (a.starts_with("--autoplay=")) {
            const auto skill =
                BotSkillNamed(std::string_view(a).substr(std::string_view("--autoplay=").size()));
            // An unknown skill name leaves autoplay false, which also makes ok false, so the
            // fallback skill is never returned to the caller.
            c.autoplay = skill.has_value();
            c.skill = skill.value_or(BotSkill::Expert);
            ok = c.autoplay;
        } else if (a == "--dev")
            c.dev = true;
        else if (a == "--help" || a == "-h")
            c.help = true;
        else if (a == "--version")
            c.version = true;
        else if (a == "--levels")
            ok = count(c.levels);
        else if (a == "--frames")
            ok = count(c.frames);
        else if (a == "--screenshot-frame")
            ok = count(c.screenshotFrame);
        else if (a == "--seed") {
            std::int64_t seed = 0;
            // The count is 64-bit: with a 32-bit int, 2147483648 is refused here rather than
            // narrowed into another seed.
            ok = count(seed) && seed <= std::numeric_limits<int>::max();
            c.seed = static_cast<int>(seed);
        } else if (a == "--content")
            ok = value(c.contentDir);
        else if (a == "--data-dir")
            ok = value(c.dataDir);
        else if (a == "--events")
            ok = value(c.eventsFile);
        else if (a == "--screenshot")
            ok = value(c.screenshotFile);
        else if (a == "--record")
            ok = value(c.recordFile);
        else if (a == "--replay")
            ok = value(c.replayFile);
        else if (a == "--window") {
            std::string size;
            ok = value(size) && ParseWindowSize(size, c.windowWidth, c.windowHeight);
        } else {
            error = "unknown argument: " + a;
            return std::nullopt;
        }
        if (!ok) {
            error = "bad or missing value for " + a;
            return std::nullopt;
        }
    }
    // ParseCount refuses negatives, so a frame below 0 means the option was not given. The test is
    // true when exactly one of the two is present.
    if (c.screenshotFile.empty() != (c.screenshotFrame < 0)) {
        error = "--screenshot and --screenshot-frame go together";
        return std::nullopt;
    }
    // c.seed tests presence, not value: --seed 0 conflicts with --replay too.
    if (!c.replayFile.empty() && (!c.recordFile.empty() || c.autoplay || c.seed)) {
        error =
            "--replay plays the recorded input with the recorded seed; drop --record, --autoplay and --seed";
        return std::nullopt;
    }
    if (c.headless && !c.screenshotFile.empty()) {
        error =
            "--screenshot draws in a window (SDL_VIDEODRIVER=offscreen needs no display); drop --headless";
        return std::nullopt;
    }
    return c;
}
