#pragma once
// The image list of every action, menu item and image button (the data module's first list).
// The data module lends it when it is made; windows made without one show no images.
class TImageListEx;

TImageListEx* SharedImageList();
void SetSharedImageList(TImageListEx* images);
