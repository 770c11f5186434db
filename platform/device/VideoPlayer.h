#pragma once

#include "platform/device/VideoInfo.h"
#include "platform/io/WebRequest.h"
#include "platform/scene/Component.h"

namespace vokri::engine {

class Texture;

/// Fetches an MP4 file and runs through it in real time. Its size, length and states are true, but no picture is
/// decoded. Events are raised in the frame step, never inside the call that leads to them. Disabling it stops it.
class VideoPlayer : public Component {
public:
    /// A longer file fails to prepare.
    static constexpr size_t kMaxFileSize = 64 << 20;

    static void Describe(Type<VideoPlayer>& type);

    const std::string& Url() const { return m_url; }
    /// An HTTP or HTTPS URL: the lobby and content set it, so it never names a file on the device. Stops what was
    /// under way.
    void SetUrl(std::string url);

    /// Ends in `prepared` or `failed`, also when the video was prepared already.
    void Prepare();
    /// Prepares first if need be. Does nothing while playing.
    void Play();
    /// Also drops the preparation.
    void Stop();

    bool IsPrepared() const { return m_info.has_value(); }
    bool IsPlaying() const { return m_position.has_value(); }
    /// 0 until prepared.
    int Width() const { return m_info ? m_info->width : 0; }
    int Height() const { return m_info ? m_info->height : 0; }

    bool loop = false;
    /// Where the picture would go.
    Ref<Texture> target;

    Event<> prepared;
    /// At every start, those of a loop included.
    Event<> started;
    Event<const std::string&> failed;

protected:
    void OnFrame() override;
    void OnDisable() override { Stop(); }

private:
    void FinishPreparing();
    void Start();
    void Advance();

    std::string m_url;
    std::optional<WebRequest> m_request;
    std::optional<VideoInfo> m_info;
    std::optional<float> m_position;
    bool m_wantsToPlay = false;
};

}  // namespace vokri::engine
