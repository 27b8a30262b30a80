// The PC speaker through SDL's audio alone (no window, no video): a square
// wave at the speaker's current frequency (speaker_stream.h). When no audio
// device opens the speaker is silent and nothing is reported. While the
// speaker is silent the device's thread sleeps, until the next tone.
//
//   startSpeakerAudio()   once, before the first tone; true when a device opened
//   setSpeakerHz(hz)      the speaker's frequency from now on (0: silent)
//   stopSpeakerAudio()    at the end
#pragma once

namespace sdlaudio {

bool startSpeakerAudio();
void setSpeakerHz(int hz);
void stopSpeakerAudio();

}  // namespace sdlaudio
