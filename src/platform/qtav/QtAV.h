#pragma once

// Everything of our playback framework in one include.
#include "AVClock.h"
#include "AVError.h"
#include "AVPlayer.h"
#include "AudioFormat.h"
#include "AudioOutput.h"
#include "Filter.h"
#include "LibAVFilter.h"
#include "QtAV_Global.h"
#include "Statistics.h"
#include "Subtitle.h"
#include "SubtitleFilter.h"
#include "VideoCapture.h"
#include "VideoFrame.h"
#include "VideoRenderer.h"
#include "GLWidgetRenderer.h"
#include "WidgetRenderer.h"
