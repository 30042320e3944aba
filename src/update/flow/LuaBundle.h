#pragma once

#include <string>
#include <vector>

#include "update/files/Md5Data.h"

/// The script bundle in the download folder. Single scripts that were downloaded beside it hide those inside it.
namespace BraskClient::LuaBundle {

std::string InstalledPath();
/// "lua" or "lua32", as the package and the server name this process's bundle.
const std::string& SourceName();

/// Where a download leaves it.
std::string DownloadedPath();

/// Deletes the downloaded single scripts, but the data of "Protocol" that no bundle has.
void DeleteSingleScripts();

/// Copies the package's bundle into place. It is whole or absent at any moment.
void CopyFromPackage();
/// The same, for a first run, which on the Windows player deletes an installed bundle first.
void ReplaceFromPackage();
/// Moves a downloaded bundle into place, if one waits, and deletes the single scripts that it supersedes.
/// Then it records `scripts` as installed, and empties that list.
void InstallDownloaded(std::vector<Md5Data::FileVerInfoPtr>& scripts);

}  // namespace BraskClient::LuaBundle
