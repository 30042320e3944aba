#pragma once

/// The calls into the app's activity and process that the SDK facade shares with the scripts' utility library.
/// Without an activity, those that need one throw.
namespace BraskClient::AppActivity {

void SetReportValue(int reportUpValue, int reportDownValue, int reportMultiple);
void OpenGameFloatWindow(int x, int y);
void CloseGameFloatWindow();

/// Both end the process with status 0, after the frame in progress.
void ForceQuit();
void ForceQuitAndroid();

}  // namespace BraskClient::AppActivity
