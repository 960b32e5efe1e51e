@echo off
rem Starts the demo profile: the launcher beside this file, with this file's own folder
rem as the start directory. The class path takes the *.jar files of JARS_DIR (here
rem demo.jar) and the start directory. "start" lets this console window close at once;
rem the launcher runs on in the tray with the settings made here.
cd /d "%~dp0"
set "JARS_DIR=%~dp0"
start "" "%~dp0TarvelLauncher.exe" demo %*
