/** A class of the unnamed package: prints a greeting with its arguments joined by '|'. */
public class Hello {
  public static void main(String[] args) {
    System.out.println("Hello from Java: " + String.join("|", args) + " (" + args.length + ")");
    System.out.flush();
  }
}
