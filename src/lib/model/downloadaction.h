/*
 * Declares an Action subtype without further properties; the type itself tells a download from
 * other actions.
 */
#pragma once

#include "model/action.h"

namespace Tavimo {
class DownloadActionPrivate;

/** Downloading a document. */
class TAVIMO_EXPORT DownloadAction : public Action
{
    TAVIMO_SUBVALUE(DownloadAction, Action)
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::DownloadAction)
