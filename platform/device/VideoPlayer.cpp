/*
 * Runs playback as a small state machine that `OnFrame` moves by one step per frame. A pending
 * request means fetching, `m_info` means prepared and `m_position` means playing, while
 * `m_wantsToPlay` remembers a `Play` until the fetch is done.
 */
#include "platform/device/VideoPlayer.h"

#include "platform/content/Texture.h"
#include "platform/scene/Time.h"

namespace vokri::engine {

void VideoPlayer::Describe(Type<VideoPlayer>& type) {
    type.Base<Component>()
        .Field("url", &VideoPlayer::m_url)
        .Field("loop", &VideoPlayer::loop)
        .Field("target", &VideoPlayer::target)
        .Method("Play", &VideoPlayer::Play)
        .Method("Stop", &VideoPlayer::Stop);
}

void VideoPlayer::SetUrl(std::string url) {
    // Otherwise the old video's size and length would pass for those of the new URL.
    Stop();
    m_url = std::move(url);
}

void VideoPlayer::Prepare() {
    if (m_request) return;
    m_info.reset();
    m_position.reset();
    m_request = WebRequest::Get(m_url, kMaxFileSize);
}

void VideoPlayer::Play() {
    if (IsPlaying()) return;
    if (!IsPrepared()) Prepare();
    m_wantsToPlay = true;
}

void VideoPlayer::Stop() {
    m_request.reset();
    m_info.reset();
    m_position.reset();
    m_wantsToPlay = false;
}

void VideoPlayer::OnFrame() {
    if (m_request) {
        if (m_request->IsDone()) FinishPreparing();
    } else if (m_wantsToPlay) {
        Start();
    } else if (IsPlaying()) {
        Advance();
    }
}

void VideoPlayer::FinishPreparing() {
    // The member is emptied before the events are raised, so a handler may call `Prepare` again
    // and keep its new request.
    const WebRequest request = *std::exchange(m_request, std::nullopt);
    if (request.Succeeded()) m_info = VideoInfo::Read(request.Data());
    if (m_info) return prepared();
    m_wantsToPlay = false;
    failed(request.Succeeded() ? "not an MP4 video" : request.Error());
}

void VideoPlayer::Start() {
    m_wantsToPlay = false;
    m_position = 0;
    started();
}

void VideoPlayer::Advance() {
    *m_position += Time::UnscaledDelta();
    if (*m_position < m_info->seconds) return;
    // Time past the end is dropped: a loop begins again at 0.
    m_position.reset();
    if (loop) Start();
}

}  // namespace vokri::engine
