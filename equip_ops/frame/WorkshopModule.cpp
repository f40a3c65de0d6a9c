/*
 * Makes and releases a module's images by slot, and writes two failure notes to the channel log.
 */
#include "WorkshopModule.h"

#include "host/Glyphbank2.h"
#include "host/IImage.h"

void WorkshopImages::Create(IRenderer* renderer, IModuleHost* host, const char* source, std::span<const ImageRow> rows) {
    for (const ImageRow& row : rows) {
        IImage* image = CreateIImageByPath(renderer, row.path.Plain(), 0, 0, 0);
        if (!image && !row.quiet) SoftAssert(host, source, row.line);
        // The image is made before its slot is checked, so a row with slot 16 or -1 must release
        // it here.
        if (row.slot < 0 || row.slot >= kRoom) {
            if (image) image->Release();
            continue;
        }
        // When rows share a slot, the later one wins.
        if (m_images[row.slot]) m_images[row.slot]->Release();
        m_images[row.slot] = image;
    }
}

void WorkshopImages::Release() {
    for (IImage*& image : m_images) {
        if (image) image->Release();
        image = nullptr;
    }
}

void NoteNoItemModule(IModuleHost* host) { ChannelNote(host, STORED("获取物品管理模块失败！")); }

void NoteNoReference(IModuleHost* host) { ChannelNote(host, STORED("引用物品失败！")); }
