#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Routine.h"

namespace vokri::player {

/// Works the UI as a user would, from a text with one step to a line:
///
///   wait PATH            until the object is active
///   click PATH           taps its middle; whatever is topmost there gets the tap
///   type PATH TEXT       taps it, and types the rest of the line
///   drag PATH DX DY      drags from its middle by that many pixels (y is up), and lets go
///   frames N
///   screenshot FILE
///   quit
///
/// PATH is the end of an object's path, in whole names, and every step that has one first waits for the object. When it
/// never comes, the failure names the deepest part of the path that is there and what lies below that part. A copy of
/// a template is named "Name(Clone)" at its root, so a path into it starts with that name.
/// A PATH or FILE with blanks goes in double quotes. Empty lines and those that begin with "#" are skipped.
class Script {
public:
    struct Options {
        std::function<void(const std::string& file)> saveScreenshot;
        /// How long a step waits for its object, in real seconds.
        double patience = 120;
    };

    /// Throws `FormatError`, which gives `name` and the number of the first bad line.
    Script(std::string_view text, std::string name, Options options);
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;
    ~Script() { m_run.Stop(); }

    /// From now on it runs with the frame loop, across scene loads.
    void Start();
    bool IsDone() const { return m_run.IsDone(); }
    /// Why it stopped short, with the number of the line. A failure also asks the app to quit.
    const std::optional<std::string>& Failure() const { return m_failure; }
    /// The step under way, with the number of its line, and for one that waits for its object why that is not there
    /// yet; nothing when no step is.
    std::optional<std::string> Pending() const;

private:
    enum class Action { Wait, Click, Type, Drag, Frames, Screenshot, Quit };

    struct Step {
        int line = 0;
        std::string source;  ///< The line as written, without blanks around it.
        Action action = Action::Wait;
        std::string subject;  ///< The path or the file.
        std::string text;
        Vector2 offset;
        int frames = 0;
    };

    static Step Parse(std::string_view line);

    Routine Run();
    Routine Perform(Step step);
    Routine Handle(Step step);
    std::string Locate(int line, std::string_view problem) const;

    std::string m_name;
    Options m_options;
    std::vector<Step> m_steps;
    std::optional<size_t> m_current;  ///< The step under way.
    bool m_seeking = false;           ///< Whether it waits for its object.
    RoutineHandle m_run;
    std::optional<std::string> m_failure;
};

}  // namespace vokri::player
