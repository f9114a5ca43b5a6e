// A complete file of a write group, waiting for the batch to give it its name.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>

#include "sapwick/files/file_descriptor.h"
#include "sapwick/files/write_batch.h"
#include "temporary_file.h"

namespace sapwick {

struct WriteGroup::File {
    std::shared_ptr<const FileDescriptor> folder;  // the folder it is named in
    std::unique_ptr<TemporaryFile> temporary;      // named in folder: goes before it
    std::string name;                              // the name it takes there
    bool replacing = false;                        // a file had that name when it was opened
    std::filesystem::path target;                  // the file as its writer names it in errors
    Order order = Order::Last;
    dev_t device = 0;  // the folder's file system and inode: each is synced once
    ino_t inode = 0;
    bool madeNew = false;  // once named: no file had the name before
};

}  // namespace sapwick
