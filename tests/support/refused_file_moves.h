#pragma once
// A file system without the safe moves, for the life of the object: the
// program's renameat2 with RENAME_NOREPLACE answers EINVAL, and its link,
// where asked, EPERM (as some user-space and network mounts answer), or its
// next unlink after a link fails with EIO. Everything else goes to the C
// library. Only a program that links refused_file_moves.cpp has it.

namespace zt1::test {

struct refused_file_moves {
    enum class links { work, refused, unlink_after_fails };
    explicit refused_file_moves(links how);
    ~refused_file_moves();
    refused_file_moves(const refused_file_moves&) = delete;
    refused_file_moves& operator=(const refused_file_moves&) = delete;
};

}  // namespace zt1::test
