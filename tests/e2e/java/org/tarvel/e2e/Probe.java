package org.tarvel.e2e;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;

/**
 * A hosted application for the end-to-end tests. main writes probe-report.txt into the
 * working directory (its arguments, user.dir, java.class.path, java.home, java.version
 * sun.java.command, whether java.lang is open to the class path's classes
 * (java.lang.open), and every system property whose name starts with "tarvel.", one
 * "name=value" a line),
 * then starts a thread that is not a daemon, writes probe-alive.txt once main has
 * returned and then keeps running until the process ends. A shutdown hook writes
 * probe-hook.txt; a file probe-exit.txt, once it appears, makes that thread call
 * System.exit with the number the file holds.
 */
public final class Probe {
    private Probe() {
    }

    public static void main(String[] args) throws IOException {
        StringBuilder report = new StringBuilder();
        report.append("args=").append(args.length).append('\n');
        for (int i = 0; i < args.length; i++) {
            report.append("arg").append(i).append('=').append(args[i]).append('\n');
        }
        report.append("user.dir=").append(System.getProperty("user.dir")).append('\n');
        report.append("java.class.path=").append(System.getProperty("java.class.path")).append('\n');
        report.append("java.home=").append(System.getProperty("java.home")).append('\n');
        report.append("java.version=").append(System.getProperty("java.version")).append('\n');
        report.append("sun.java.command=").append(System.getProperty("sun.java.command", ""))
                .append('\n');
        report.append("java.lang.open=")
                .append(Object.class.getModule().isOpen("java.lang", Probe.class.getModule()))
                .append('\n');
        for (String name : new java.util.TreeSet<>(System.getProperties().stringPropertyNames())) {
            if (name.startsWith("tarvel.")) {
                report.append(name).append('=').append(System.getProperty(name)).append('\n');
            }
        }
        write("probe-report.txt", report.toString());

        Runtime.getRuntime().addShutdownHook(new Thread(() -> {
            try {
                write("probe-hook.txt", "hook\n");
            } catch (IOException e) {
                // Nothing to report to.
            }
        }, "probe-hook"));

        Thread keeper = new Thread(() -> {
            try {
                Thread.sleep(200);
                write("probe-alive.txt", "alive\n");
                // The file may be seen made but not yet written: its number is waited for.
                Path exit = Paths.get("probe-exit.txt");
                String number = "";
                while (number.isEmpty()) {
                    Thread.sleep(20);
                    if (Files.exists(exit)) {
                        number = new String(Files.readAllBytes(exit), StandardCharsets.UTF_8).trim();
                    }
                }
                System.exit(Integer.parseInt(number));
            } catch (InterruptedException | IOException e) {
                // The process is ending.
            }
        }, "probe-keeper");
        keeper.setDaemon(false);
        keeper.start();
    }

    /** Writes the file whole: first under a temporary name, then renamed. */
    private static void write(String name, String text) throws IOException {
        Path target = Paths.get(name);
        Path temp = Paths.get(name + ".tmp");
        Files.write(temp, text.getBytes(StandardCharsets.UTF_8));
        Files.move(temp, target, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
    }
}
