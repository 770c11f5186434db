/*
 * Checks a whole text of UI steps up front, then plays it as a coroutine on the frame loop. The
 * constructor parses every line, so a bad one throws before anything runs. `Start` launches `Run`,
 * which passes each step through `Perform` and, where the step has a path, on to `Handle`. That
 * looks for the object once a frame and then injects touches or text. `m_current` and `m_seeking`
 * tell `Pending` how far the run has come. A step that throws ends in `m_failure` with its line,
 * and the world is asked to quit.
 */
#include "apps/player/Script.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>

#include "platform/base/Clock.h"
#include "platform/base/Number.h"
#include "platform/base/Text.h"
#include "platform/device/Input.h"
#include "platform/scene/World.h"
#include "platform/ui/canvas/RectUtility.h"

namespace vokri::player {

using namespace engine;

namespace {

// Every injected touch carries this finger, so `Began`, `Moved` and `Ended` belong to one stroke.
constexpr int kFinger = 0;
constexpr int kDragFrames = 10;

/// Takes one word, or one phrase in double quotes, off the front of `rest`.
std::string TakeWord(std::string_view& rest, std::string_view what) {
    rest = TrimStart(rest);
    const bool quoted = rest.starts_with('"');
    if (quoted) rest.remove_prefix(1);
    // For `"My List" 5 0` the opening quote is already gone, so the closing one is found at 7, the
    // word is `My List`, and ` 5 0` stays in `rest`. Without quotes the word ends at the first
    // blank or tab, or with the line.
    const size_t end = rest.find_first_of(quoted ? "\"" : " \t");
    if (quoted && end == rest.npos) throw FormatError("a quote is not closed");
    const std::string word(rest.substr(0, end));
    // An empty pair of quotes ends up here too, like a line that has run out of words.
    if (word.empty()) throw FormatError(fmt::format("{} is missing", what));
    // The closing quote or one blank goes with the word. Further blanks are left to the
    // `TrimStart` of the next call.
    rest.remove_prefix(end == rest.npos ? rest.size() : end + 1);
    return word;
}

int TakeInteger(std::string_view& rest, std::string_view what) {
    const std::string word = TakeWord(rest, what);
    const std::optional<int> number = TryParse<int>(word);
    if (!number) throw FormatError(fmt::format("{} must be a whole number, not \"{}\"", what, word));
    return *number;
}

/// True when the object's path, from the root down, ends in these whole names.
bool HasPathEnd(const Ref<Transform>& place, const std::string& pathEnd) {
    // The slash before both sides keeps names whole: `Button` matches `Menu/Button` but not
    // `Menu/OkButton`, and a root still matches its own name. The name is tested first, which
    // spares an object with another name the building of its path.
    return pathEnd.ends_with(place->Name()) && ("/" + place->Object()->Path()).ends_with("/" + pathEnd);
}

template <class Predicate>
Ref<Transform> FirstOf(const std::vector<Ref<Transform>>& places, Predicate matches) {
    const auto found = std::ranges::find_if(places, matches);
    return found == places.end() ? nullptr : *found;
}

// When several objects match, the first in the order of `FindAll` is taken, so a short path end
// may pick another object than the one meant.
Ref<Transform> FindActive(const std::string& pathEnd) {
    return FirstOf(World::Get().FindAll<Transform>(), [&](const auto& place) { return HasPathEnd(place, pathEnd); });
}

/// Every object of the scenes, inactive ones too, in pre-order.
std::vector<Ref<Transform>> EveryPlace() {
    std::vector<Ref<Transform>> all;
    for (const Ref<SceneObject>& root : World::Get().Roots())
        for (const Ref<Transform>& place : root->GetComponentsInChildren<Transform>(Inactive::Include))
            all.push_back(place);
    return all;
}

std::vector<Ref<Transform>> RootPlaces() {
    std::vector<Ref<Transform>> roots;
    for (const Ref<SceneObject>& root : World::Get().Roots()) roots.push_back(root->GetTransform());
    return roots;
}

/// Their names in quotes, the one nearest to `missing` first.
std::string NamesOf(const std::vector<Ref<Transform>>& places, const std::string& missing) {
    std::vector<std::string> names;
    for (const Ref<Transform>& place : places) names.push_back(place->Name());
    return QuotedList(NearestFirst(missing, std::move(names)));
}

/// Why no active object has that path end: the deepest part of it that is there, and what lies below that part.
std::string WhyNotFound(const std::string& pathEnd) {
    const std::vector<std::string> names = Split(pathEnd, '/');
    const std::vector<Ref<Transform>> places = EveryPlace();
    size_t depth = names.size();
    Ref<Transform> deepest;
    // Tries ever shorter fronts of the path. If just `A/B` of `A/B/C` exists, depth 2 finds it,
    // but the loop still counts down to 1 on its way out. The line after the loop restores 2, so
    // `names[2]`, which is `C`, is the missing name. When nothing matches, depth ends at 0 and
    // `names[0]` is reported.
    for (; depth > 0 && !deepest; --depth) {
        const std::string part = Join({names.begin(), names.begin() + static_cast<std::ptrdiff_t>(depth)}, "/");
        deepest = FirstOf(places, [&](const auto& place) { return HasPathEnd(place, part); });
    }
    if (deepest) ++depth;

    // The whole path exists, so it is a matter of activity. The walk up stops at the first object
    // that is switched off, be it the object itself or an ancestor.
    if (depth == names.size()) {
        Ref<Transform> off = deepest;
        while (off && off->Object()->IsActiveSelf()) off = off->Parent();
        if (!off || off == deepest) return fmt::format("\"{}\" is there, but inactive", deepest->Object()->Path());
        return fmt::format("\"{}\" is there, but \"{}\" is inactive", deepest->Object()->Path(), off->Object()->Path());
    }

    const std::string& missing = names[depth];
    std::string why;
    if (!deepest) {
        why = fmt::format("no object is named \"{}\"; the roots are {}", missing, NamesOf(RootPlaces(), missing));
    } else {
        const std::vector<Ref<Transform>> children = deepest->Children();
        why = fmt::format("\"{}\" has no child \"{}\"; ", deepest->Object()->Path(), missing) +
              (children.empty() ? std::string("it has no children") : "its children are " + NamesOf(children, missing));
    }
    // The likeliest slip: a copy of a template is named after it, with "(Clone)".
    const std::string copy = missing + "(Clone)";
    // Searches all the places, not just those below the deepest match, so the hint also comes when
    // the copy hangs elsewhere.
    if (const Ref<Transform> clone = FirstOf(places, [&](const auto& place) { return place->Name() == copy; }))
        why += fmt::format("; a copy of a template is named \"Name(Clone)\", as \"{}\" is", clone->Object()->Path());
    return why;
}

std::string NeverActive(const std::string& pathEnd) {
    return fmt::format("\"{}\" never became active: {}", pathEnd, WhyNotFound(pathEnd));
}

Routine SkipFrames(int count) {
    for (int frame = 0; frame < count; ++frame) co_await EndOfFrame();
}

/// With no offset it is a tap.
Routine Stroke(Vector2 from, Vector2 offset) {
    // A tap takes two frames, one for `Began` and one for `Ended`. A drag puts ten more between
    // them: with an offset of (100, 0) the moves land at 10, 20 and so on up to 100, so the finger
    // is at its goal before it lifts.
    Input::InjectTouch(kFinger, TouchPhase::Began, from);
    co_await EndOfFrame();
    for (int frame = 1; offset != Vector2() && frame <= kDragFrames; ++frame) {
        Input::InjectTouch(kFinger, TouchPhase::Moved, from + offset * (static_cast<float>(frame) / kDragFrames));
        co_await EndOfFrame();
    }
    Input::InjectTouch(kFinger, TouchPhase::Ended, from + offset);
    co_await EndOfFrame();
}

}  // namespace

Script::Script(std::string_view text, std::string name, Options options)
    : m_name(std::move(name)), m_options(std::move(options)) {
    int number = 0;
    for (const std::string& line : SplitLines(text)) {
        // Counted before blank lines and comments are skipped, so the number is that of the line
        // in the text. `Parse` does not know it, which is why its errors are caught and thrown
        // again with the place added.
        ++number;
        if (Trim(line).empty() || TrimStart(line).starts_with('#')) continue;
        try {
            m_steps.push_back(Parse(line));
            m_steps.back().line = number;
            m_steps.back().source = Trim(line);
        } catch (const FormatError& error) {
            throw FormatError(Locate(number, error.what()));
        }
    }
}

// Each word is taken off the front of `line`, so whatever the step does not use is still there at
// the end and is refused.
Script::Step Script::Parse(std::string_view line) {
    static const std::map<std::string, Action> kActions{
        {"wait", Action::Wait},     {"click", Action::Click},           {"type", Action::Type}, {"drag", Action::Drag},
        {"frames", Action::Frames}, {"screenshot", Action::Screenshot}, {"quit", Action::Quit}};

    const std::string verb = TakeWord(line, "the step");
    const auto known = kActions.find(verb);
    if (known == kActions.end()) throw FormatError(fmt::format("there is no step \"{}\"", verb));

    Step step{.action = known->second};
    switch (step.action) {
        case Action::Wait:
        case Action::Click: step.subject = TakeWord(line, "PATH"); break;
        case Action::Type:
            step.subject = TakeWord(line, "PATH");
            // The rest is kept as it stands, quotes included, without the blanks in front. The
            // exchange empties `line`, or the check for leftovers below would reject the text.
            step.text = TrimStart(std::exchange(line, {}));
            if (step.text.empty()) throw FormatError("TEXT is missing");
            break;
        case Action::Drag:
            step.subject = TakeWord(line, "PATH");
            step.offset.x = TakeInteger(line, "DX");
            step.offset.y = TakeInteger(line, "DY");
            break;
        case Action::Frames:
            step.frames = TakeInteger(line, "N");
            if (step.frames < 0) throw FormatError("N must not be negative");
            break;
        case Action::Screenshot: step.subject = TakeWord(line, "FILE"); break;
        case Action::Quit: break;
    }
    if (!Trim(line).empty()) throw FormatError(fmt::format("\"{}\" is left over", Trim(line)));
    return step;
}

void Script::Start() {
    // A routine stopped midway does not reach the reset at its own end, so its progress is cleared
    // here before the next one starts.
    m_run.Stop();
    m_current.reset();
    m_seeking = false;
    m_run = StartDetachedRoutine(Run());
}

std::optional<std::string> Script::Pending() const {
    if (!m_current) return std::nullopt;
    const Step& step = m_steps[*m_current];
    return Locate(step.line, m_seeking ? NeverActive(step.subject) : step.source);
}

// Steps begin and end at the end of a frame, when everything has been laid out and drawn.
Routine Script::Run() {
    co_await EndOfFrame();
    for (m_current = 0; *m_current < m_steps.size(); ++*m_current) {
        const Step& step = m_steps[*m_current];
        try {
            co_await Perform(step);
        } catch (const std::exception& error) {
            m_failure = Locate(step.line, error.what());
        }
        // A failure and `quit` leave the same way. A script that merely runs out of steps does not
        // ask the world to quit.
        if (m_failure || step.action == Action::Quit) {
            World::Get().RequestQuit();
            break;
        }
    }
    // From here on `Pending` returns nothing, even if a failed search has left `m_seeking` set.
    m_current.reset();
}

// `quit` does nothing here, since `Run` acts on it afterwards. A screenshot waits for no frame, so
// the next step begins in the same one.
Routine Script::Perform(Step step) {
    if (step.action == Action::Frames)
        co_await SkipFrames(step.frames);
    else if (step.action == Action::Screenshot)
        m_options.saveScreenshot(step.subject);
    else if (step.action != Action::Quit)
        co_await Handle(step);
}

Routine Script::Handle(Step step) {
    const double deadline = Clock::MonotonicSeconds() + m_options.patience;
    Ref<Transform> target;
    m_seeking = true;
    // The search comes before the look at the clock, so an object that is already there is found
    // even with a patience of 0.
    while (!(target = FindActive(step.subject))) {
        if (Clock::MonotonicSeconds() > deadline) throw std::runtime_error(NeverActive(step.subject));
        co_await EndOfFrame();
    }
    m_seeking = false;
    if (step.action == Action::Wait) co_return;

    const Ref<RectTransform> rect = target.As<RectTransform>();
    if (!rect) throw std::runtime_error(fmt::format("\"{}\" has no rectangle", step.subject));
    // Measured once, before the touch begins, so a drag does not follow an object that moves.
    const Vector2 middle = RectUtility::CenterOnScreen(*rect);
    // `Parse` sets an offset for `drag` alone, so `click` and `type` pass zero here and become
    // taps.
    co_await Stroke(middle, step.offset);
    if (step.action != Action::Type) co_return;

    Input::InjectText(step.text);
    co_await EndOfFrame();
}

std::string Script::Locate(int line, std::string_view problem) const {
    return fmt::format("{}, line {}: {}", m_name, line, problem);
}

}  // namespace vokri::player
