/*
 * Holds the lent list weakly: once that list is destroyed, callers get null.
 */
#include "shell/SharedImages.h"

#include <QPointer>

#include "controls/ImageListEx.h"

namespace {

QPointer<TImageListEx> gImages;

}  // namespace

TImageListEx* SharedImageList() { return gImages; }

void SetSharedImageList(TImageListEx* images) { gImages = images; }
